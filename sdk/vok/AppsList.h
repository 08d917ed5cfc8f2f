#pragma once
// Every app of the maker.

#include <vector>

#include "sdk/vok/AppData_Struct.h"

namespace vok {

struct AppsList {
  std::vector<AppData_Struct> gameList;
  bool operator==(const AppsList&) const = default;
};

}  // namespace vok
