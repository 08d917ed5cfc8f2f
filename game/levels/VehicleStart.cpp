#include "game/levels/VehicleStart.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* VehicleStart::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<VehicleStart>().Add("StartVehicle", &VehicleStart::StartVehicle).Build();
  return &t;
}

void VehicleStart::Awake() {
  if (vehicleStartButton) vehicleStartButton->SetActive(true);
  if (layer_) layer_->SetActive(true);
}

void VehicleStart::StartVehicle() {
  started_ = true;
  if (layer_) layer_->SetActive(false);
  if (audioSource && vehicleStartSound) audioSource->PlayOneShot(vehicleStartSound);
  if (vehicleStartButton) vehicleStartButton->SetActive(false);
}

}  // namespace game
