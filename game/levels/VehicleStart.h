#pragma once
// The start button: a layer covers the controls until the engine is started,
// and the driving controls pass nothing to the car before then.

#include <memory>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace game {

class VehicleStart : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> vehicleStartButton;
  engine::Ref<engine::GameObject> layer_;
  std::shared_ptr<const engine::AudioClip> vehicleStartSound;
  engine::Ref<engine::AudioSource> audioSource;

  std::string_view typeName() const override { return "VehicleStart"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void StartVehicle();
  // True once the engine was started in this scene.
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace game
