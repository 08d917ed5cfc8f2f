#pragma once
// A popup of the driving scene that pauses nothing itself but gives the game
// its normal speed back whenever it closes.

#include "platform/core/Behaviour.h"

namespace game {

class PauseGamePlay : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "PauseGamePlay"; }
  const engine::OperationTable* operations() const override;
  void OnDisable() override;

  void Resume();
  // Plays the active scene again from the start, loaded directly.
  void NextLevel();
};

}  // namespace game
