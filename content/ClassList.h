#pragma once
// Every component class a scene file may name, engine and game.

namespace engine {
class ClassRegistry;
}

namespace content {

void RegisterClasses(engine::ClassRegistry& r);

}  // namespace content
