#pragma once
// The taxi, mission and traffic-control behaviours a scene file may name.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterTaxiClasses(engine::ClassRegistry& r);

}  // namespace game
