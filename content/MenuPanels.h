#pragma once
// The parts of the main menu scene, each built under the "Main Menu" object
// by its own builder.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CarSelection;
class LevelSelection;
class MainMenu;
}  // namespace game

namespace content {

// The mode panel: a page of ten level buttons per mode, the mode's name, the
// lock panel and a way back. Hidden; returns its LevelSelection.
game::LevelSelection& BuildModePanel(engine::GameObject& mainMenu, game::MainMenu& menu);
// The showroom panel (hidden) and, in the scene, the turntable with every
// vehicle's model and the driver; wires `showroom`.
void BuildShowroom(engine::Scene& s, engine::GameObject& mainMenu, game::CarSelection& showroom);
// The 3D models of the showroom's vehicles, in browsing order, each hidden,
// under `turntable`; fills the showroom's vehicle list (prices, classes and
// bars), all from the engine's vehicle file (VehicleCatalog).
void BuildShowroomVehicles(engine::GameObject& turntable, game::CarSelection& showroom);
// The driver standing beside the turntable, dressed at random.
void BuildShowroomDriver(engine::Scene& s);

}  // namespace content
