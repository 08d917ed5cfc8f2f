/*
 * Flattens the object trees into one list of draws and picks the frame's light, camera and
 * environment. Collect clears the last result, visits the roots, then sorts by shape; Visit
 * recurses depth first. The list keeps raw pointers into live components, so it must be collected
 * again once objects change or go away.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"

namespace engine {

void RenderList::Collect(Engine& engine) {
  items_.clear();
  light_ = nullptr;
  camera_ = nullptr;
  environment_ = nullptr;
  SceneManager& scenes = engine.scenes();
  // The active scene goes first, so its light and main camera win over those in the surviving
  // area.
  for (const auto& root : scenes.active().roots()) Visit(*root, true);
  for (const auto& root : scenes.persistent().roots()) Visit(*root, false);
  // Fewer state changes: draws of one shape follow each other.
  std::sort(items_.begin(), items_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.mesh->shape < b.mesh->shape; });
}

void RenderList::Visit(const GameObject& o, bool activeScene) {
  if (!o.activeSelf()) return;  // an inactive object hides its whole subtree
  for (const auto& c : o.components()) {
    // Exact type checks: the render components are final, and this runs
    // for every component of every visible object each frame.
    const std::type_info& type = typeid(*c);
    if (type == typeid(MeshRenderer)) {
      const auto& m = static_cast<const MeshRenderer&>(*c);
      if (!m.enabled) continue;
      const Transform& t = o.transform();
      Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale()) * Mat4::TRS(m.center, m.rotation, m.size);
      Vec3 cx{model.m[0], model.m[1], model.m[2]}, cy{model.m[4], model.m[5], model.m[6]},
          cz{model.m[8], model.m[9], model.m[10]};
      // The columns are the box's edge vectors in world space, so this is half its diagonal: edges
      // of 2, 2 and 1 give 0.5 * sqrt(9) = 1.5. Rotation does not change the result.
      float radius = 0.5f * std::sqrt(cx.SqrLength() + cy.SqrLength() + cz.SqrLength());
      items_.push_back({&m, model, {model.m[12], model.m[13], model.m[14]}, radius});
    } else if (type == typeid(Light)) {
      const auto& l = static_cast<const Light&>(*c);
      if (!light_ && l.enabled) light_ = &l;
    } else if (type == typeid(Camera)) {
      if (!camera_ && o.CompareTag("MainCamera")) camera_ = static_cast<const Camera*>(c.get());
    } else if (type == typeid(RenderEnvironment)) {
      // An environment in the surviving area is passed over; without one in the active scene the
      // passes use the defaults.
      if (!environment_ && activeScene) environment_ = static_cast<const RenderEnvironment*>(c.get());
    }
  }
  for (size_t i = 0, n = o.childCount(); i < n; ++i) Visit(*o.child(i), activeScene);
}

}  // namespace engine
