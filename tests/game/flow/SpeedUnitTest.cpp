// The speed unit a locale reads in.

#include "game/flow/SpeedUnit.h"

#include <gtest/gtest.h>

namespace {

using game::SpeedUnit;

TEST(SpeedUnit, MilesWhereTheRoadsAreSignedInMilesOrNoCountryIsNamed) {
  // The territory decides, not the language: es_US reads miles and en_IE kilometres. Anything from
  // the dot or the at sign on is ignored, and a name without a territory, such as C or the empty
  // text, falls back to miles.
  struct Case {
    const char* locale;
    std::string_view unit;
  };
  const Case cases[] = {
      {"en_US.UTF-8", SpeedUnit::kMph}, {"en_GB", SpeedUnit::kMph},       {"en_GB.UTF-8@euro", SpeedUnit::kMph},
      {"my_MM", SpeedUnit::kMph},       {"C", SpeedUnit::kMph},           {"C.UTF-8", SpeedUnit::kMph},
      {"POSIX", SpeedUnit::kMph},       {"", SpeedUnit::kMph},            {"de_DE.UTF-8", SpeedUnit::kKmh},
      {"fr_FR@euro", SpeedUnit::kKmh},  {"en_IE.UTF-8", SpeedUnit::kKmh}, {"es_US", SpeedUnit::kMph},
      {"en_USA", SpeedUnit::kKmh},  // no such territory: not the United States
  };
  for (const Case& c : cases) EXPECT_EQ(SpeedUnit::OfLocale(c.locale), c.unit) << c.locale;
}

TEST(SpeedUnit, FiftyFiveAndAHalfMetresPerSecondIs124MphOr199Kmh) {
  // The cast drops the fraction. At 3.6 km/h per metre per second the product is 199.8, which
  // reads 199 and not 200.
  EXPECT_EQ(static_cast<int>(55.5f * SpeedUnit::PerMetrePerSecond(SpeedUnit::kMph)), 124);
  EXPECT_EQ(static_cast<int>(55.5f * SpeedUnit::PerMetrePerSecond(SpeedUnit::kKmh)), 199);
}

}  // namespace
