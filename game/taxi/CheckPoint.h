#pragma once
// A taxi marker's stay timer: counts how long the taxi has stood within the
// marker's radius without leaving (its TaxiParking sensor says so every
// frame), fills the wait bar meanwhile, and when the stay is longer than the
// ride controller's stay time tells it the passenger is picked up or
// dropped off. One frame outside starts the stay again.

#include "platform/core/Behaviour.h"

namespace game {

class TaxiMode;

class CheckPoint : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> passenger;  // the waiting figure at a pick-up
  engine::Ref<engine::GameObject> parking;

  // Run state.
  engine::Ref<TaxiMode> taxiMode;
  bool isTriggerActive = false;  // the taxi is within the radius this frame
  float carStayTime = 0;         // s at the marker without leaving
  float stayTime = 0;            // s needed, copied from the ride controller

  std::string_view typeName() const override { return "CheckPoint"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override { InitValue(); }
  void OnDisable() override { ShowArrowMesh(true); }
  void Update() override {
    if (isTriggerActive) WaitTimebar();
  }

  void InitValue();
  void WaitTimebar();
  void StayOnParking();
  void ExitParking();

 private:
  void ShowArrowMesh(bool on);
  void ShowWaitRow(bool on);
  void SetFill(float f);
};

}  // namespace game
