/*
 * Fills two maps from one registration, name to entry and type to name, so lookups work in both
 * directions.
 */
#include "platform/core/ClassRegistry.h"

namespace engine {

void ClassRegistry::Put(Entry e) {
  byType_.insert_or_assign(e.type, e.name);
  // The key is copied first, because the next line moves e away together with its name.
  std::string key = e.name;
  byName_.insert_or_assign(std::move(key), std::move(e));
}

const ClassRegistry::Entry* ClassRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

std::string ClassRegistry::NameOf(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? std::string(t.name()) : it->second;
}

std::vector<std::string> ClassRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, e] : byName_) out.push_back(n);
  return out;
}

}  // namespace engine
