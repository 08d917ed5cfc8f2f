/*
 * Watches for an object tagged "Car" entering the trigger, then freezes it and schedules a
 * respawn. OnTriggerEnter stores the car, stops it and cuts off its touch input; ResetPosition
 * runs kResetSeconds later through Invoke and undoes this after TaxiMode has respawned the car.
 * The collision_ flag spans the wait between the two.
 */
#include "game/taxi/WaterResetZone.h"

#include "game/taxi/TaxiMode.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Contact.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/MobileVehicleInput.h"

namespace game {

const engine::OperationTable* WaterResetZone::operations() const {
  // The name here has to stay the same as the string OnTriggerEnter passes to Invoke.
  static const engine::OperationTable t =
      engine::OperationsOf<WaterResetZone>().Add("ResetPosition", &WaterResetZone::ResetPosition).Build();
  return &t;
}

const engine::FieldTable* WaterResetZone::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<WaterResetZone>()
                                              .Add("mobileInput", &WaterResetZone::mobileInput)
                                              .Add("collision_", &WaterResetZone::collision_)
                                              .Build();
  return &table;
}

void WaterResetZone::Awake() {
  if (engine::GameObject* t = engine().FindWithTag("TaxiMode")) taxiMode = t->GetComponent<TaxiMode>();
}

void WaterResetZone::OnTriggerEnter(const engine::Contact& other) {
  engine::GameObject* root = other.root.get();
  if (!root) return;
  log().Info("Other " + root->name());
  // Several contacts can arrive for one car; once collision_ is set, later ones are dropped, so a
  // single reset is scheduled.
  if (root->tag() != "Car" || collision_) return;
  vehicle = root;
  collision_ = true;
  if (auto* body = root->GetComponent<engine::Rigidbody>()) body->SetVelocity({});
  // The reader goes off first, so presses made during the wait don't reach the car.
  SetReader(false);
  ZeroControls();
  Invoke("ResetPosition", kResetSeconds);
  SetOwnCollider(false);
}

void WaterResetZone::ResetPosition() {
  if (taxiMode) {
    taxiMode->ReSpawnCar();
    SetReader(true);
    // Cleared again because the player may have touched the controls during the wait.
    ZeroControls();
  }
  collision_ = false;
  // Comes after the respawn, when the car has been moved.
  SetOwnCollider(true);
}

void WaterResetZone::ZeroControls() {
  if (!mobileInput) return;
  mobileInput->brake = mobileInput->steer = mobileInput->ebrake = mobileInput->accel = 0;
  mobileInput->boost = false;
}

void WaterResetZone::SetReader(bool on) {
  if (!vehicle) return;
  if (auto* reader = vehicle->GetComponent<engine::MobileVehicleInput>()) reader->setEnabled(on);
}

void WaterResetZone::SetOwnCollider(bool on) {
  if (auto* c = gameObject().GetComponent<engine::Collider>()) c->setEnabled(on);
}

}  // namespace game
