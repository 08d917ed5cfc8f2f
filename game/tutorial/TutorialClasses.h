#pragma once
// Registers the tutorial's behaviours for scene files.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterTutorialClasses(engine::ClassRegistry& r);

}  // namespace game
