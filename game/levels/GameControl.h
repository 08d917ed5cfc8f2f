#pragma once
// The referee of a parking run: a car stopped in its bay with the selector in
// park completes the level; the third counted crash fails it.

#include "platform/core/Behaviour.h"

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
  void Awake() override { isLevelComplate = false; }
  void Update() override;

  void CheckIfCarIsParked();
  void CrashDetect();

 private:
  float VehicleSpeed() const;
  float GearValue() const;
};

}  // namespace game
