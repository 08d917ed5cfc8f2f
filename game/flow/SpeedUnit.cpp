/*
 * Picks a speed unit from the territory in a locale name and gives its factor from metres per
 * second.
 */
#include "game/flow/SpeedUnit.h"

#include <cstdlib>

namespace game {

std::string_view SpeedUnit::OfLocale(std::string_view name) {
  // language[_TERRITORY][.codeset][@modifier]
  size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return kMph;
  std::string_view territory = name.substr(underscore + 1);
  // "DE.UTF-8" is cut to "DE"; with neither mark, npos keeps the whole text.
  territory = territory.substr(0, territory.find_first_of(".@"));
  for (std::string_view miles : {"US", "GB", "LR", "MM"})
    if (territory == miles) return kMph;
  return kKmh;
}

std::string_view SpeedUnit::Player() {
  static const std::string_view unit = [] {
    for (const char* var : {"LC_ALL", "LC_MEASUREMENT", "LANG"})
      if (const char* v = std::getenv(var); v && *v) return OfLocale(v);
    return kMph;
  }();
  return unit;
}

float SpeedUnit::PerMetrePerSecond(std::string_view unit) {
  return unit == kKmh ? kKmhPerMetrePerSecond : kMphPerMetrePerSecond;
}

}  // namespace game
