#pragma once
// Registers everything a level designer edits: the scene list and the object
// templates. Scene indices: 0 boot, 1 main menu, 2 driving, 3 tutorial,
// 4 "Level Selection".

namespace engine {
class Engine;
}

namespace content {

void RegisterGame(engine::Engine& e);

}  // namespace content
