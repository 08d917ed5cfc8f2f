#pragma once
// Position, rotation and scale of a game object relative to its parent.
// Metres and degrees (Euler angles) at the API. The world pose is cached and
// recomputed through the parent chain only after a change: a change marks
// the transform and everything below it stale (a stale transform's
// descendants are always stale too, so marking stops early).

#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

// A flag a transform raises whenever its world pose may have changed since it
// was last read (a change to it or to any parent), for a system that follows
// many objects and passes over the unmoved ones without touching them. The
// watcher clears the flag when it reads the pose (and must read it then, so
// that the next change is seen), and unwatches before either goes away.
struct PoseWatch {
  bool moved = true;
  // Raised with `moved` when set: one flag for a whole group of watches, so
  // the watcher can pass over the group when nothing in it moved.
  bool* anyMoved = nullptr;
  PoseWatch* next = nullptr;  // the transform's other watchers
  void Raise() {
    moved = true;
    if (anyMoved) *anyMoved = true;
  }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  Transform& root() const;
  size_t childCount() const;
  Transform* GetChild(size_t i) const;
  // Child path such as "Panel/Accept"; null when nothing matches.
  Transform* Find(std::string_view path) const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkStale();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkStale();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkStale();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const {
    Refresh();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }
  Vec3 lossyScale() const {
    Refresh();
    return worldScale_;
  }
  // Called by the hierarchy when this transform's parent changes.
  void ParentChanged() { MarkStale(); }
  // Raises w.moved at once and at every change after a read (see PoseWatch).
  void Watch(PoseWatch& w);
  void Unwatch(PoseWatch& w);

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  void Translate(Vec3 d, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

 private:
  void MarkStale();
  void Refresh() const {
    if (stale_) Recompute();
  }
  void Recompute() const;

  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  // World pose cache, valid while !stale_.
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::One();
  mutable bool stale_ = true;
  PoseWatch* watches_ = nullptr;
};

}  // namespace engine
