/*
 * Resets the time scale, then loads by build index or by name; the reset stands even when a named
 * load fails.
 */
#include "game/ui/SceneReload.h"

#include <string>

#include "platform/core/Engine.h"

namespace game {

void ReloadActiveScene(engine::Engine& e) {
  e.time().timeScale = 1;
  e.scenes().Load(e.scenes().active().buildIndex());
}

void LoadSceneNamed(engine::Engine& e, std::string_view name) {
  e.time().timeScale = 1;
  if (!e.scenes().Load(name)) e.log().Error("No scene named '" + std::string(name) + "' to load");
}

}  // namespace game
