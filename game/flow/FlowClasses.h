#pragma once
// The game-flow behaviours a scene file may name.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterFlowClasses(engine::ClassRegistry& r);

}  // namespace game
