#pragma once
// The game's number formats.
//  "00": rounded half away from zero, at least two digits (clocks, distances,
//        level numbers in analytics): 7 -> "07", -1 -> "-01".
//  "n0": thousands grouped, no decimals, zero shown as "0" (scores).
//  "#,#": thousands grouped, no decimals, zero shown as the empty text
//        (prices and balances).
// The group separator is the locale's (LC_NUMERIC), "," when it has none.

#include <string>

namespace game {

std::string Format00(double v);
std::string FormatN0(double v);
std::string FormatHashCommaHash(double v);
std::string LocaleGroupSeparator();

}  // namespace game
