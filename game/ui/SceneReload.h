#pragma once
// Direct scene changes from the popups that do not go through the loading
// screen. Each sets the time scale to 1 first: a popup may be left while the
// game is paused, and the engine keeps the time scale across a load.

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// The active scene again, by its own scene index.
void ReloadActiveScene(engine::Engine& e);
// A scene by its name; a name the scene list lacks is a log line.
void LoadSceneNamed(engine::Engine& e, std::string_view name);

}  // namespace game
