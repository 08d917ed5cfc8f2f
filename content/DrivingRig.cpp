#include "content/DrivingRig.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace content {

using engine::GameObject;

namespace {

// A template of templates.json under the name the scenes and scripts use.
// A missing template (a broken templates file, already reported) leaves an
// empty object of that name, so the scene still builds.
GameObject& Place(engine::Scene& s, const char* templateName, std::string name) {
  if (const engine::Template* t = s.engine().resources().FindTemplate(templateName)) {
    GameObject& made = s.Instantiate(*t, nullptr);
    made.setName(std::move(name));
    return made;
  }
  s.engine().log().Error(std::string("no template \"") + templateName + "\" for \"" + name + "\"");
  return s.CreateObject(std::move(name));
}

}  // namespace

GameObject& DrivingRig::World(engine::Scene& s) {
  Place(s, "Driving Camera", "Main Camera");
  GameObject& environment = s.CreateObject("Environment");
  // The ground in 100 m tiles: wheel rays miss very large single boxes.
  constexpr float kTile = 100;
  for (int ix = -2; ix < 2; ++ix)
    for (int iz = -2; iz < 2; ++iz) {
      GameObject& tile = environment.CreateChild("terrain");
      tile.transform().SetLocalPosition(
          {(static_cast<float>(ix) + 0.5f) * kTile, -0.5f, (static_cast<float>(iz) + 0.5f) * kTile});
      tile.AddComponent<engine::BoxCollider>(engine::Vec3{kTile, 1, kTile});
    }
  return environment;
}

DrivingRig DrivingRig::Controls(engine::Scene& s) {
  GameObject& canves = Place(s, "Driving Canves", "Canves");
  DrivingRig rig;
  rig.hud.levelComplete = canves.FindChild("LevelComplete PopUp");
  rig.hud.levelFail = canves.FindChild("LevelFail PopUp");
  return rig;
}

}  // namespace content
