#pragma once
// Which of the maker's apps this game promotes, per store, by app name
// (matched exactly against AppData_Struct::name and the game's own name).

#include <string>
#include <vector>

namespace vok {

struct CreativeGroup {
  std::vector<std::string> appNames_GP;   // Android
  std::vector<std::string> appNames_IOS;  // iOS
  bool operator==(const CreativeGroup&) const = default;
};

}  // namespace vok
