#pragma once
// The classic chase camera: `distance` metres behind the target on the
// ground plane and `height` metres above it, always looking at it. Its
// heading and its height follow the target's with separate damping, so the
// camera swings wide through a turn and rises late over a crest, while its
// horizontal distance to the target is always exact. It ignores the
// target's pitch and roll.
//
// Sits on the main camera object and places its transform in LateUpdate.
// It jumps to its own placement whenever it is enabled; with no target, or a
// destroyed one, it leaves the camera where it is.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class SmoothFollowCamera : public Behaviour {
 public:
  struct Settings {
    float distance = 10;         // metres behind the target, measured flat
    float height = 5;            // metres above it
    float heightDamping = 0.5f;  // seconds, see CameraSmoothing.h; 0 follows rigidly
    float rotationDamping = 0.33f;  // seconds, for the heading
  };

  SmoothFollowCamera() = default;
  explicit SmoothFollowCamera(const Settings& s) : settings_(s) {}
  std::string_view typeName() const override { return "SmoothFollowCamera"; }
  const FieldTable* fields() const override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Follows `target` and, while enabled, jumps behind it now. Null means no target.
  void Init(GameObject* target);
  GameObject* target() const { return target_.get(); }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Place(bool snap);

  Settings settings_;
  Ref<GameObject> target_;
  float heading_ = 0;  // degrees about world up, smoothed
  float height_ = 0;   // world height of the camera, metres, smoothed
  bool placed_ = false;
};

}  // namespace engine
