/*
 * Turns local poses into world poses and back, taking parents and children from the game object
 * tree. A world read of a stale transform asks its parent first, so it climbs to the nearest fresh
 * ancestor and fills the caches on the way back down. World setters convert to local values and
 * hand them to the local setters, which mark this transform and its descendants stale.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform& Transform::root() const { return owner_.root().transform(); }
size_t Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::GetChild(size_t i) const {
  GameObject* c = owner_.child(i);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = owner_.FindChild(path);
  return c ? &c->transform() : nullptr;
}

void Transform::MarkStale() {
  // Stale already: everything below is too, and nobody has read since, so
  // every watcher below was told at that first change.
  if (stale_) return;
  stale_ = true;
  for (PoseWatch* w = watches_; w; w = w->next) w->Raise();
  for (size_t i = 0, n = owner_.childCount(); i < n; ++i) owner_.child(i)->transform().MarkStale();
}

void Transform::Watch(PoseWatch& w) {
  Unwatch(w);  // watching twice is watching once
  w.Raise();
  w.next = watches_;
  watches_ = &w;
}

void Transform::Unwatch(PoseWatch& w) {
  // Walks the links rather than the nodes, so the first entry and a middle one are removed alike.
  // A watch that is not in the list is left as it was.
  for (PoseWatch** at = &watches_; *at; at = &(*at)->next)
    if (*at == &w) {
      *at = w.next;
      w.next = nullptr;
      return;
    }
}

void Transform::Recompute() const {
  // Reading the parent's pose refreshes it first, so no ancestor is still stale once this one is
  // fresh. The early return in MarkStale depends on that.
  if (const Transform* p = parent()) {
    worldPosition_ = p->TransformPoint(localPosition_);
    worldRotation_ = p->rotation() * localRotation_;
    worldScale_ = Scale(p->lossyScale(), localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse: position, rotation, then scale. With a scale of 2, an
  // unrotated offset of 6 gives 3; an axis scaled to zero gives 0 instead of infinity.
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 0.f : 1.f / v; };
  return {d.x * safe(s.x), d.y * safe(s.y), d.z * safe(s.z)};
}

void Transform::Translate(Vec3 d, bool worldSpace) {
  SetPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat r = Quat::Euler(eulerDegrees);
  if (worldSpace) SetRotation(r * rotation());
  else SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Within a micrometre of the target (1e-6 squared is 1e-12) there is no usable direction, so the
  // rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace engine
