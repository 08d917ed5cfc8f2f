#pragma once
// A chase camera the player can swing round the target: it sits `distance`
// metres behind the target and `height` metres above it, looking at it, and
// Orbit() turns it about the target (yaw) and up or down (pitch, clamped).
// The target's position and heading are followed with damping; the orbit
// angles answer input at once.
//
// stayFlat on: the view stays level, following only the target's heading
// and ignoring its pitch and roll (a car on a ramp does not tip the camera).
// Off: the view pitches and rolls with the target.
//
// Sits on the main camera object and places its transform in LateUpdate,
// after the target has moved. It jumps to its own placement whenever it is
// enabled, so switching rigs never blends from the other rig's pose. With no
// target, or a destroyed one, it leaves the camera where it is.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class OrbitFollowCamera : public Behaviour {
 public:
  struct Settings {
    float distance = 6;      // metres behind the target
    float height = 2;        // metres above it
    float xSpeed = 120;      // yaw, degrees per second at full input
    float ySpeed = 80;       // pitch, degrees per second at full input
    float minPitch = -20;    // degrees; below 0 the camera dips under the offset
    float maxPitch = 70;     // degrees; above the target, looking down
    float damping = 0.15f;   // seconds, see CameraSmoothing.h; 0 follows rigidly
    bool stayFlat = true;
  };

  OrbitFollowCamera() = default;
  explicit OrbitFollowCamera(const Settings& s) : settings_(s) {}
  std::string_view typeName() const override { return "OrbitFollowCamera"; }
  const FieldTable* fields() const override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Follows `target` from straight behind it (orbit angles back to 0) and,
  // while enabled, jumps there now. Null means no target.
  void Init(GameObject* target);
  GameObject* target() const { return target_.get(); }

  // Input axes, -1..1 each, applied over this frame's scaled time: dx > 0
  // swings the camera clockwise seen from above (toward the target's left),
  // dy > 0 raises it. Larger inputs are clamped.
  void Orbit(float dx, float dy);
  float yaw() const { return yaw_; }      // degrees about the target, -180..180
  float pitch() const { return pitch_; }  // degrees, within minPitch..maxPitch

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Computes the target frame, smooths toward it (or takes it when `snap`),
  // and places the camera. Does nothing without a target.
  void Place(bool snap);

  Settings settings_;
  Ref<GameObject> target_;
  float yaw_ = 0;
  float pitch_ = 0;
  float heading_ = 0;  // last usable target heading, degrees, for stayFlat
  Vec3 pivot_;         // smoothed target position, metres
  Quat frame_;         // smoothed target orientation (heading only when flat)
  bool placed_ = false;  // pivot_ and frame_ hold a placement to smooth from
};

}  // namespace engine
