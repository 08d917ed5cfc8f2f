/*
 * Finds a scene's surroundings by walking the engine's objects, passing over inactive ones, until
 * one carries a RenderEnvironment.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/core/Engine.h"

namespace engine {

RenderEnvironment* RenderEnvironment::Find(const Engine& engine) {
  RenderEnvironment* found = nullptr;
  engine.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return true;
    found = o.GetComponent<RenderEnvironment>();
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
