/*
 * Builds the path from the object upward, putting each parent's name in front.
 */
#include "platform/ui/UiPath.h"

#include "platform/core/GameObject.h"

namespace engine {

std::string UiPathOf(const GameObject& obj) {
  std::string path = obj.name();
  for (const GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace engine
