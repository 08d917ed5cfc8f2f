/*
 * Stores object templates by name and finds them again; adding a name twice replaces the earlier
 * template, and an unknown name gives null.
 */
#include "platform/core/Resources.h"

namespace engine {

const Template& Resources::AddTemplate(std::string name, std::function<void(GameObject&)> build) {
  auto t = std::make_unique<Template>(Template{name, std::move(build)});
  auto& slot = templates_[std::move(name)];
  slot = std::move(t);
  return *slot;
}

const Template* Resources::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace engine
