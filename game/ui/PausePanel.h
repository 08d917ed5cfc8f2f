#pragma once
// The driving scene's pause panel: while it is shown the game stands still
// (time scale 0) and the driving display is hidden; resume, restart and home
// leave the pause. Every way out that changes the scene runs the game at
// normal speed first, so the next scene never starts frozen.

#include "platform/core/Behaviour.h"

namespace game {

class PausePanel : public engine::Behaviour {
 public:
  // Scene-set: the driving display, hidden while the game is paused.
  engine::Ref<engine::GameObject> HUD;

  std::string_view typeName() const override { return "PausePanel"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  // Shows the display again however the panel went away; the time scale is
  // left as it is (only Resume and the scene changes set it).
  void OnDisable() override;

  void Resume();
  void Restart();
  void Home();
  void soundStatus();
};

}  // namespace game
