/*
 * Holds the state of the engine start and switches what is on screen with it. Awake shows the
 * button and the covering layer; StartVehicle hides both, plays the sound and sets the flag that
 * started() reports. Nothing here clears that flag, so a start lasts as long as the object.
 */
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
  // Set ahead of the optional parts: a missing layer, sound or button does not keep the engine
  // from counting as started.
  started_ = true;
  if (layer_) layer_->SetActive(false);
  // Both the source and the clip are needed; without either the start is silent.
  if (audioSource && vehicleStartSound) audioSource->PlayOneShot(vehicleStartSound);
  if (vehicleStartButton) vehicleStartButton->SetActive(false);
}

}  // namespace game

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* VehicleStart::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<VehicleStart>()
                                              .Add("vehicleStartButton", &VehicleStart::vehicleStartButton)
                                              .Required()
                                              .Add("layer_", &VehicleStart::layer_)
                                              .Add("vehicleStartSound", &VehicleStart::vehicleStartSound)
                                              .Add("audioSource", &VehicleStart::audioSource)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
