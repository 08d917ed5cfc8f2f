/*
 * Publishes the popup's two operations by name. Resume only hides the popup's object; the time
 * scale is set in OnDisable, so the speed comes back whichever way the popup is closed.
 */
#include "game/ui/PauseGamePlay.h"

#include "game/ui/SceneReload.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* PauseGamePlay::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<PauseGamePlay>()
                                              .Add("Resume", &PauseGamePlay::Resume)
                                              .Add("NextLevel", &PauseGamePlay::NextLevel)
                                              .Build();
  return &t;
}

void PauseGamePlay::OnDisable() { engine().time().timeScale = 1; }

void PauseGamePlay::Resume() { gameObject().SetActive(false); }

void PauseGamePlay::NextLevel() { ReloadActiveScene(engine()); }

}  // namespace game
