#pragma once
// A parked car standing in a level. Once the player's car touches it, its
// brake light blinks for the rest of the run, and it can sound its alarm.
// It has no vehicle controller, so it poses its own visible wheels from the
// wheel reference objects ("Wheel Collider 0".."Wheel Collider 3") that the
// car's template places at the wheel hubs.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {
class AudioClip;
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace game {

class IdealCar : public engine::Behaviour {
 public:
  static constexpr int kWheels = 4;
  static constexpr float kBlinksPerSecond = 1;  // one full dark-bright-dark cycle per second
  static constexpr engine::Color kBrakeRed{1, 0, 0, 1};  // the light at full glow

  // Scene-set.
  engine::Ref<engine::GameObject> brakeLight;
  std::shared_ptr<const engine::AudioClip> alarmClip;
  std::vector<engine::Ref<engine::GameObject>> wheelCollider;  // the wheel hubs; found by name when empty
  std::vector<engine::Ref<engine::GameObject>> wheels;         // the visible wheels

  // Run state.
  engine::Ref<engine::AudioSource> audioSource;
  bool collisionState = false;  // touched by the player's car this run
  // How strongly the brake light glows red, 0 dark .. 1 full; its meshes
  // give off kBrakeRed times this.
  float brakeLightEmission = 0;

  std::string_view typeName() const override { return "IdealCar"; }
  const engine::FieldTable* fields() const override;
  const engine::OperationTable* operations() const override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void PlayAudio();

  // The brake light's glow at a game time (seconds): a triangle wave rising
  // from 0 to 1 and falling back within each second.
  static float BlinkWeight(double seconds);

 private:
  void LightBrakeLights(float weight);

  // The brake light's meshes (on it and below it), found once.
  std::vector<engine::Ref<engine::MeshRenderer>> brakeMeshes_;
};

}  // namespace game
