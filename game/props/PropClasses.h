#pragma once
// The obstacle and prop behaviours a scene file may name.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterPropClasses(engine::ClassRegistry& r);

}  // namespace game
