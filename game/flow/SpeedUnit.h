#pragma once
// The unit the player reads speeds in: "mph" where the roads are signed in
// miles (the United States, the United Kingdom, Liberia, Myanmar) and where
// the locale names no country (the "C" locale, the game's old default);
// "km/h" everywhere else. The locale is the one the environment names for
// measurements (LC_ALL, then LC_MEASUREMENT, then LANG).

#include <string_view>

namespace game {

struct SpeedUnit {
  static constexpr std::string_view kMph = "mph";
  static constexpr std::string_view kKmh = "km/h";
  static constexpr float kMphPerMetrePerSecond = 2.23694f;
  static constexpr float kKmhPerMetrePerSecond = 3.6f;

  // The unit of the locale called `localeName`, e.g. "de_DE.UTF-8" or "en_US".
  static std::string_view OfLocale(std::string_view localeName);
  // The player's unit, read from the environment once per run.
  static std::string_view Player();
  // Display units per metre per second of `unit` ("km/h" or "mph").
  static float PerMetrePerSecond(std::string_view unit);
};

}  // namespace game
