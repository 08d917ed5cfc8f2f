#pragma once
// The ride offer: fills itself with the ride's class, time and distance each
// time it is shown; its start button starts the clock.

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class TaxiMode;

class StartRidePopUp : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<TaxiMode> taxiMode;
  engine::Ref<engine::Text> RideClass, pickUpTime, pickUpDistance;
  engine::Ref<engine::GameObject> TimeTrail;  // the time trial's label
  engine::Ref<engine::GameObject> startRide, cancelRide;

  std::string_view typeName() const override { return "StartRidePopUp"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

  void StartRide();
  void CancelRide() {}
};

}  // namespace game
