#pragma once
// Mutes and unmutes the vehicle's six sound sources.

#include "platform/core/Behaviour.h"

namespace game {

class CarSound : public engine::Behaviour {
 public:
  // Scene-set: objects whose audio sources belong to the vehicle.
  engine::Ref<engine::GameObject> tirescreech, wheelsnd, crashsnd, boostsnd, glassbreaksnd, engine;

  std::string_view typeName() const override { return "CarSound"; }
  const ::engine::OperationTable* operations() const override;
  const ::engine::FieldTable* fields() const override;

  void SoundON() { SetMuted(false); }
  void SoundOff() { SetMuted(true); }

 private:
  void SetMuted(bool muted);
};

}  // namespace game
