#pragma once
// The referee of a parking run: a car stopped in its bay with the selector in
// park completes the level; the third counted crash fails it.

#include "platform/core/Behaviour.h"

namespace engine {
class Rigidbody;
class Slider;
}  // namespace engine

namespace game {

class GameHandler;
class GearBox;

class GameControl : public engine::Behaviour {
 public:
  static constexpr float kParkedSpeed = 1.0f;  // m/s; slower than this counts as stopped
  static constexpr int kParkPosition = 1;      // gear selector position "park"

  // Scene-set.
  engine::Ref<GameHandler> gameHandler;
  bool isLevelComplate = false;

  std::string_view typeName() const override { return "GameControl"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { isLevelComplate = false; }
  void Update() override;

  void CheckIfCarIsParked();
  void CrashDetect();

 private:
  float VehicleSpeed();
  float GearValue();

  // Looked up once, not every frame: the car's body (it changes only when a
  // car is spawned) and the selector on the gear object.
  engine::Ref<engine::GameObject> bodyOf_;
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::Slider> gear_;
};

}  // namespace game
