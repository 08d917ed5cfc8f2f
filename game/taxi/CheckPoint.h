#pragma once
// On a taxi location's marker: measures how long the car has stayed near it
// without leaving (the marker's TaxiParking says, every frame, whether the
// car is within reach), fills the wait bar while it does, hides the guidance
// arrow's mesh while the car is at the marker, and once the stay is longer
// than the ride controller's stay time tells it: a pick-up starts the ride,
// a destination completes it. Leaving for a single frame starts the stay
// again from zero; a paused game (time scale 0) does not advance it.

#include <vector>

#include "game/taxi/RideLink.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Image;
class MeshRenderer;
}  // namespace engine

namespace game {

class DirectionalArrowScript;

class CheckPoint : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> passenger;        // the figure waiting here
  engine::Ref<engine::GameObject> parking;          // kept for the designer
  engine::Ref<engine::GameObject> parkingPosition;  // for the authoring export only

  // Run state.
  bool isTriggerActive = false;  // the car is within reach; written by TaxiParking
  float carStayTime = 0;         // s the car has stayed without leaving
  float stayTime = 0;            // s needed: the ride controller's stayTimeOnMark, copied when enabled

  std::string_view typeName() const override { return "CheckPoint"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override { InitValue(); }
  void OnDisable() override { ShowArrowMesh(true); }
  void Update() override {
    if (isTriggerActive) WaitTimebar();
  }

  void StayOnParking();
  void ExitParking();
  void InitValue();
  void WaitTimebar();

  const RideLink& taxiMode() const { return taxiMode_; }

 private:
  void ShowArrowMesh(bool on);
  void ShowWaitBar(bool on);

  RideLink taxiMode_;
  engine::Ref<DirectionalArrowScript> arrow_;
  std::vector<engine::Ref<engine::MeshRenderer>> arrowMesh_;  // the arrow mesh's renderers, found when enabled
  engine::Ref<engine::GameObject> clockRow_;
  engine::Ref<engine::Image> waitImage_;
};

}  // namespace game
