/*
 * Finds the turntable and the showroom behaviour in the already built menu scene and passes them
 * to the builders that add the vehicles and the driver.
 */
#include "content/MainMenuScene.h"

#include <string>

#include "content/MenuPanels.h"
#include "game/ui/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

// Where main_menu.json puts the turntable and the showroom behaviour.
constexpr const char* kTurntablePath = "Showroom Stage/Turntable";
constexpr const char* kShowroomPath = "Canves/Main Menu";

}  // namespace

void BuildShowroomFromVehicleTable(engine::Scene& s) {
  engine::GameObject* turntable = s.FindPath(kTurntablePath);
  engine::GameObject* holder = s.FindPath(kShowroomPath);
  auto* showroom = holder ? holder->GetComponent<game::CarSelection>() : nullptr;
  // A missing holder also leaves `showroom` null, so one test covers all three failures; the scene
  // then keeps its menu but gets neither vehicles nor driver.
  if (!turntable || !showroom) {
    s.engine().log().Error(std::string("Main menu: no turntable at \"") + kTurntablePath + "\" or no CarSelection at \"" +
                           kShowroomPath + "\"; the showroom has no vehicles");
    return;
  }
  BuildShowroomVehicles(*turntable, *showroom);
  BuildShowroomDriver(s);
}

}  // namespace content
