#pragma once
// One of the maker's apps: its name (the key the creative group and the
// game's name use), its two store pages and its promotion images.

#include <string>
#include <vector>

namespace vok {

struct AppData_Struct {
  std::string name;
  std::string playStoreLink;
  std::string appStoreLink;
  std::vector<std::string> imageUrls;
  bool operator==(const AppData_Struct&) const = default;
};

}  // namespace vok
