#pragma once
// The menu and control behaviours a scene file may name.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterUiClasses(engine::ClassRegistry& r);

}  // namespace game
