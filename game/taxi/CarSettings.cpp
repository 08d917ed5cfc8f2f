/*
 * Prepares the player's car when it is created: the traffic spawner is attached to it, then its
 * input and driving options are set for touch. Both steps are also registered as operations and
 * can be repeated by name. Each part that is not found is skipped without stopping the rest.
 */
#include "game/taxi/CarSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

const engine::OperationTable* CarSettings::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<CarSettings>()
                                              .Add("Car_Settings", &CarSettings::Car_Settings)
                                              .Add("ActiveMobileControls", &CarSettings::ActiveMobileControls)
                                              .Build();
  return &t;
}

const engine::FieldTable* CarSettings::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<CarSettings>().Add("car_", &CarSettings::car_).Build();
  return &table;
}

void CarSettings::Car_Settings() {
  trafficSpawner = engine().FindWithTag(kSpawnerTag);
  if (engine::GameObject* spawner = trafficSpawner.get()) {
    // Parenting comes first because the position set next is local: zero means the car's origin
    // only once the car is the parent.
    spawner->SetParent(&gameObject(), false);
    spawner->transform().SetLocalPosition({0, 0, 0});
  }
}

void CarSettings::ActiveMobileControls() {
  engine::GameObject& car = gameObject();
  // Touch goes on and the keyboard off independently, so a car with only one of the two components
  // still gets its half.
  if (auto* touch = car.GetComponent<engine::MobileVehicleInput>()) touch->setEnabled(true);
  if (auto* keys = car.GetComponent<engine::KeyboardVehicleInput>()) keys->setEnabled(false);
  // Driving assist and stunt detection are the controller's options here; the
  // engine has no debug display on a car.
  if (auto* controller = car.GetComponent<engine::VehicleController>()) {
    controller->SetDrivingAssist(false);
    controller->SetStuntMode(false);
  }
}

}  // namespace game
