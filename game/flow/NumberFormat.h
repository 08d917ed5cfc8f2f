#pragma once
// The game's number formats.
//  "00": rounded half away from zero, at least two digits (clocks, distances,
//        level numbers in analytics): 7 -> "07", -1 -> "-01".
//  "n0": thousands grouped, no decimals, zero shown as "0" (scores).
//  "#,#": thousands grouped, no decimals, zero shown as the empty text
//        (prices and balances).
// The group separator is the player's: the numeric locale the environment
// names (LC_ALL, then LC_NUMERIC, then LANG), "," when that locale has none
// or is not installed. The process itself stays in the "C" locale, so level
// files, settings and logs keep "." as their decimal point.

#include <string>
#include <string_view>

namespace game {

std::string Format00(double v);
std::string FormatN0(double v);
std::string FormatHashCommaHash(double v);
// The same with a given separator.
std::string FormatN0(double v, std::string_view separator);
std::string FormatHashCommaHash(double v, std::string_view separator);

// The player's separator, read from the environment once per run.
const std::string& LocaleGroupSeparator();
// The separator of the locale called `localeName` ("" for the one the
// environment names), read now; "," when it has none or is not installed.
std::string GroupSeparatorOf(const char* localeName);

}  // namespace game
