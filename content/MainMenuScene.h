#pragma once
// The main menu scene (scene 1): the menu root with the mode buttons, the
// mode panel with its pages of level buttons, the vehicle showroom with its
// turntable, and the menu's panels and popups.

namespace engine {
class Scene;
}

namespace content {

void BuildMainMenu(engine::Scene& s);

}  // namespace content
