#pragma once
// The main menu scene (scene 1) is content/scenes/main_menu.json: the menu
// root with the mode buttons, the mode panel with its pages of level
// buttons, the vehicle showroom with its turntable, and the menu's panels
// and popups. What the file cannot say is generated from the vehicle table
// here, after the file is built.

namespace engine {
class Scene;
}

namespace content {

// The showroom's vehicle models under the turntable, filling the showroom's
// vehicle list, and the driver beside it.
void BuildShowroomFromVehicleTable(engine::Scene& s);

}  // namespace content
