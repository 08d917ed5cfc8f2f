#include "content/PropYard.h"

#include "content/DrivingRig.h"
#include "content/Looks.h"
#include "content/SceneFiles.h"
#include "game/levels/GameHandler.h"
#include "game/levels/VehicleMenu.h"
#include "platform/core/Engine.h"

namespace content {

engine::SceneDef PropYard() {
  return FileScene("Prop Yard", "prop_yard.json", {[](engine::Scene& s) {
                     looks::DressDrivingWorld(s, DrivingRig::World(s));
                     DrivingRig rig = DrivingRig::Controls(s);
                     engine::GameObject* canves = s.FindPath("Canves");
                     auto* menu = canves ? canves->GetComponent<game::VehicleMenu>() : nullptr;
                     if (!menu) return;  // the interface template is broken: its file said so
                     menu->spawnPoint = kPropYardCarStart;
                     // The file's level controller hands the car to the orbit camera and
                     // referees it like a level: three crashes on the obstacles lose.
                     engine::GameObject* ghObject = s.FindPath("GameHandler");
                     auto* gh = ghObject ? ghObject->GetComponent<game::GameHandler>() : nullptr;
                     if (!gh) return;
                     menu->gameHandler = gh;
                     gh->vehicleMenu = menu;
                     gh->levelComplete = rig.hud.levelComplete;
                     gh->levelFailPopUp = rig.hud.levelFail;
                     gh->ParkButton = canves->FindChild("Park Button");
                     gh->geaBox = canves->FindChild("Gear Selector");
                     for (const char* crash : {"Display/Crash 1", "Display/Crash 2", "Display/Crash 3"})
                       if (engine::GameObject* c = canves->FindChild(crash)) gh->crashDetect.push_back(c);
                   }});
}

}  // namespace content
