#pragma once
// The ring levels' win popup: back to the level list, the same course again,
// or the main menu, each loaded directly at normal game speed.

#include "platform/core/Behaviour.h"

namespace game {

class WinPopUp : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "WinPopUp"; }
  const engine::OperationTable* operations() const override;

  void LevelScreen();
  void Restart();
  void Home();
};

}  // namespace game
