/*
 * Maps the popup's three operations onto the direct scene loads. LevelScreen and Home go by name
 * and so depend on the scene list having it; Restart takes the active scene's own index, which
 * fits whichever ring level is running.
 */
#include "game/ui/WinPopUp.h"

#include "game/flow/SceneIndex.h"
#include "game/ui/SceneReload.h"

namespace game {

const engine::OperationTable* WinPopUp::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<WinPopUp>()
                                              .Add("LevelScreen", &WinPopUp::LevelScreen)
                                              .Add("Restart", &WinPopUp::Restart)
                                              .Add("Home", &WinPopUp::Home)
                                              .Build();
  return &t;
}

void WinPopUp::LevelScreen() { LoadSceneNamed(engine(), scene::LevelSelectionName); }

void WinPopUp::Restart() { ReloadActiveScene(engine()); }

void WinPopUp::Home() { LoadSceneNamed(engine(), scene::MainMenuName); }

}  // namespace game
