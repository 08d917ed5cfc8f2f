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
                     rig.menu->spawnPoint = kPropYardCarStart;
                     // The file's level controller hands the car to the orbit camera.
                     if (engine::GameObject* gh = s.FindPath("GameHandler"))
                       rig.menu->gameHandler = gh->GetComponent<game::GameHandler>();
                     // Nothing to win or lose here: the yard is for trying obstacles.
                     s.engine().DestroyImmediate(rig.hud.levelComplete);
                     s.engine().DestroyImmediate(rig.hud.levelFail);
                   }});
}

}  // namespace content
