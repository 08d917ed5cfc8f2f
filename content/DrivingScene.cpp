/*
 * Assembles the scene for the parking levels around the shared driving rig. The ground comes
 * first, then one object carrying the level logic, with the level roots generated under a separate
 * holder. The HUD follows, and its widgets are handed to the game handler and to the two panels
 * that end a run. The game handler is the hub: the result panels, the referee and the arrow point
 * to it, and it points to the level handler, the vehicle menu and the HUD parts.
 */
#include "content/DrivingScene.h"

#include "content/DrivingHud.h"
#include "content/DrivingRig.h"
#include "content/DrivingSettings.h"
#include "content/Looks.h"
#include "content/LevelTemplates.h"
#include "content/SceneCommon.h"
#include "content/LevelLibrary.h"
#include "content/Vehicles.h"
#include "game/levels/CarSound.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/GameControl.h"
#include "game/levels/GameHandler.h"
#include "game/levels/GearBox.h"
#include "game/levels/LevelFail.h"
#include "game/levels/LevelHandler.h"
#include "game/levels/RideCompelte.h"
#include "game/levels/VehicleMenu.h"
#include "game/levels/VehicleStart.h"
#include "game/ui/KeyboardDriving.h"
#include "game/ui/MobileInput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

// The order matters because later steps take pointers from earlier ones: the level handler needs
// the environment and the level roots, the game handler needs the HUD, and the arrow needs the
// library's first start.
void DrivingScene::Build(engine::Scene& s) {
  engine::Engine& e = s.engine();
  GameObject& environment = DrivingRig::World(s);
  looks::DressDrivingWorld(s, environment);

  GameObject& holder = s.CreateObject("Level Holder");
  GameObject& handlerObj = s.CreateObject("GameHandler");
  handlerObj.setTag("GameHandler");
  auto& gh = handlerObj.AddComponent<game::GameHandler>();
  LevelTemplates templates = LevelTemplates::Register(e.resources());
  // The templates are stored in the game handler before the library build receives it, so they are
  // already in place while the levels are generated.
  gh.parkingPlace = templates.parkingPlace;
  gh.idealVehicle = templates.idealVehicle;
  gh.props = templates.props;
  LevelLibrary library = LevelLibrary::Build(holder, gh, e.log());

  auto& levels = handlerObj.AddComponent<game::LevelHandler>();
  auto& referee = handlerObj.AddComponent<game::GameControl>();
  referee.gameHandler = &gh;
  // Roots keep the library's order, so the order of this list decides which level an index means.
  for (GameObject* root : library.roots) levels.level.push_back(root);
  levels.environment = &environment;
  levels.levelHolder = &holder;
  gh.levelHandler = &levels;

  DrivingRig rig = DrivingRig::Controls(s);
  // This refers into the local `rig` and ends with this function; the components below copy the
  // widget pointers out of it and keep no reference to it.
  DrivingHud& hud = rig.hud;
  GameObject& canves = *hud.root;
  game::VehicleMenu& menu = *rig.menu;

  gh.vehicleMenu = &menu;
  gh.ParkButton = hud.parkButton;
  gh.geaBox = hud.gearSelectorObject;
  gh.levelComplete = hud.levelComplete;
  gh.levelFailPopUp = hud.levelFail;
  for (auto* ind : hud.crashIndicators) gh.crashDetect.push_back(ind);
  // The result behaviour sits on the panel it serves, and the panel's buttons call it directly.
  auto& complete = hud.levelComplete->AddComponent<game::RideCompelte>();
  complete.gameHandler = &gh;
  complete.isLevelComplate = true;
  complete.animationClipSeconds = 0.4f;
  for (auto* star : hud.completeStars) complete.TotalStar.push_back(star);
  hud.completeRestart->onClick.Bind(&complete, "Restart");
  hud.completeHome->onClick.Bind(&complete, "Home");
  hud.completeNext->onClick.Bind(&complete, "NextLevel");

  auto& fail = hud.levelFail->AddComponent<game::LevelFail>();
  fail.gameHandler = &gh;
  fail.skipLevelPanel = hud.skipPanel;
  fail.useStarsButton = hud.skipWithStars;
  hud.failRestart->onClick.Bind(&fail, "Restart");
  hud.failHome->onClick.Bind(&fail, "Home");
  hud.failSkip->onClick.Bind(&fail, "SkipLevelButton");
  // Both ways of skipping go through one method, and the text tells it which was chosen. The
  // panel's first skip button calls a different method, without an argument.
  hud.skipWithStars->onClick.Bind(&fail, "SkipLevel", std::string("Star"));
  hud.skipWithVideo->onClick.Bind(&fail, "SkipLevel", std::string("WatchVideo"));

  canves.SetActive(false);  // the level controller shows it as the run begins

  GameObject& arrowObj = s.CreateObject("Directional Arrow");
  // Needs a first start from the library. Its local position is used as a world position, which
  // agrees only while the marker's parents sit unrotated and unscaled at the origin.
  arrowObj.transform().SetPosition(library.firstStart->transform().localPosition() + engine::Vec3{0, 2.5f, 4});
  auto& arrow = arrowObj.AddComponent<game::DirectionalArrowScript>();
  GameObject& mesh = arrowObj.CreateChild("Arrow Mesh");
  mesh.SetActive(false);
  // A cone whose tip points along the arrow's forward (+z).
  looks::AddMesh(mesh, engine::MeshShape::Cone, {0.6f, 1.4f, 0.6f}, looks::Glow({0.2f, 0.9f, 0.3f, 1}, 0.6f))
      .rotation = engine::Quat::Euler(90, 0, 0);
  arrow.mesh = &mesh;
  arrow.gameManager = &gh;
  gh.directionalArrow = &arrow;
  gh.directionArrow = &arrowObj;
  // Must come after World, because this call finds the main camera by name to add components to
  // it.
  AddDrivingSettings(s, canves, hud.pausePanel);
}

}  // namespace content
