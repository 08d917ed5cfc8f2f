/*
 * Fills the ride offer from the ride controller when it is enabled and passes the player's
 * acceptance back to it. OnEnable reads the active vehicle and the two positions afresh, so the
 * texts match the ride on offer at that moment. The text and label references are optional and
 * tested one by one, while without taxiMode nothing is filled in.
 */
#include "game/taxi/StartRidePopUp.h"

#include "game/flow/NumberFormat.h"
#include "game/taxi/TaxiMode.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* StartRidePopUp::operations() const {
  // CancelRide has an empty body, so a button bound to that name has no effect.
  static const engine::OperationTable t = engine::OperationsOf<StartRidePopUp>()
                                              .Add("StartRide", &StartRidePopUp::StartRide)
                                              .Add("CancelRide", &StartRidePopUp::CancelRide)
                                              .Build();
  return &t;
}

const engine::FieldTable* StartRidePopUp::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<StartRidePopUp>()
                                              .Add("taxiMode", &StartRidePopUp::taxiMode)
                                              .Add("RideClass", &StartRidePopUp::RideClass)
                                              .Add("pickUpTime", &StartRidePopUp::pickUpTime)
                                              .Add("pickUpDistance", &StartRidePopUp::pickUpDistance)
                                              .Add("TimeTrail", &StartRidePopUp::TimeTrail)
                                              .Add("startRide", &StartRidePopUp::startRide)
                                              .Add("cancelRide", &StartRidePopUp::cancelRide)
                                              .Build();
  return &table;
}

void StartRidePopUp::OnEnable() {
  if (!taxiMode) return;
  TaxiMode& taxi = *taxiMode;
  if (RideClass) RideClass->setText(taxi.activeVehicle.classTitle);
  if (taxi.timeTrial()) {
    if (TimeTrail) TimeTrail->SetActive(true);
    // The row is the parent of the time text, so its caption disappears with it.
    if (pickUpTime)
      if (engine::GameObject* row = pickUpTime->gameObject().parent()) row->SetActive(false);
  }
  if (pickUpTime) pickUpTime->setText(TaxiMode::General(taxi.activeVehicle.pickTime) + "s");
  log().Info("Passenger ");
  if (pickUpDistance && taxi.car && taxi.passengerPos) {
    // Straight-line distance including height, not the length of the drive; without a car or
    // passenger position the old text stays.
    const float d = engine::Distance(taxi.car->transform().position(), taxi.passengerPos->transform().position());
    pickUpDistance->setText(Format00(d / TaxiMode::kDistanceDivisor) + "m");
  }
}

void StartRidePopUp::StartRide() {
  if (taxiMode) {
    // Set before LetsGo, so that call already finds the ride state changed.
    taxiMode->GameState = "RideActive";
    taxiMode->LetsGo();
  }
  // Closes the offer even without a controller; the autopilot's Step also waits for this before it
  // drives on.
  gameObject().SetActive(false);
}

}  // namespace game
