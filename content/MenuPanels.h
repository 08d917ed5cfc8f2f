#pragma once
// The parts of the main menu scene generated from the vehicle table, after
// content/scenes/main_menu.json is built.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CarSelection;
}  // namespace game

namespace content {

// The 3D models of the showroom's vehicles, in browsing order, each hidden,
// under `turntable`; fills the showroom's vehicle list (prices, classes and
// bars), all from the engine's vehicle file (VehicleCatalog).
void BuildShowroomVehicles(engine::GameObject& turntable, game::CarSelection& showroom);
// The driver standing beside the turntable, dressed at random.
void BuildShowroomDriver(engine::Scene& s);

}  // namespace content
