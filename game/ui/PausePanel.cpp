/*
 * Stops the game through the time scale while the panel is enabled. OnEnable and OnDisable mirror
 * each other for HUD only, so each operation that leaves the pause has to see to the time scale
 * itself.
 */
#include "game/ui/PausePanel.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/RideCompelte.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* PausePanel::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<PausePanel>()
                                              .Add("Resume", &PausePanel::Resume)
                                              .Add("Restart", &PausePanel::Restart)
                                              .Add("Home", &PausePanel::Home)
                                              .Add("soundStatus", &PausePanel::soundStatus)
                                              .Build();
  return &t;
}

const engine::FieldTable* PausePanel::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<PausePanel>().Add("HUD", &PausePanel::HUD).Build();
  return &table;
}

void PausePanel::OnEnable() {
  // The scene may leave HUD empty; the pause takes effect all the same.
  if (HUD) HUD->SetActive(false);
  engine().time().timeScale = 0;
}

void PausePanel::OnDisable() {
  if (HUD) HUD->SetActive(true);
}

void PausePanel::Resume() {
  // OnDisable does not touch the time scale, so hiding the panel without this line would leave the
  // game frozen at 0.
  engine().time().timeScale = 1;
  gameObject().SetActive(false);
}

void PausePanel::Restart() { popup::ChangeScene(engine(), scene::Driving); }

void PausePanel::Home() { popup::ChangeScene(engine(), scene::MainMenu); }

// A missing entry counts as 1, full volume. A stored value other than 1 mutes, so 2 is as silent
// as 0.
void PausePanel::soundStatus() { SetGlobalVolume(engine(), Prefs(*this).GetInt(keys::Sound, 1) == 1 ? 1.f : 0.f); }

}  // namespace game
