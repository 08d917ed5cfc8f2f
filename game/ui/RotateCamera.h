#pragma once
// The showroom camera's sound set-up: each time it is enabled its music
// source takes the stored music volume and the global volume the stored
// overall volume.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class RotateCamera : public engine::Behaviour {
 public:
  static constexpr float kDefaultMusicVolume = 0.07f;
  static constexpr float kDefaultSoundVolume = 1.f;

  std::string_view typeName() const override { return "RotateCamera"; }
  const engine::OperationTable* operations() const override;
  void OnEnable() override { SoundStatus(); }

  void SoundStatus();
};

}  // namespace game
