#pragma once
// The level and driving behaviours a scene file may name.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterLevelClasses(engine::ClassRegistry& r);

}  // namespace game
