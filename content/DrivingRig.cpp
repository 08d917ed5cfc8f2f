/*
 * Builds in code the objects that driving scenes have in common, in three separate calls: the
 * camera and ground, the HUD with its behaviours, and the guide arrow. The behaviours of the
 * second call sit together on the HUD's root object and hold plain pointers to its widgets and to
 * each other, so the HUD is built first and must live as long as they are used. Input then runs
 * from widget events, bound by method name, into those behaviours, and the caller gets the main
 * pointers back to attach its level logic.
 */
#include "content/DrivingRig.h"

#include "content/Looks.h"
#include "content/SceneCommon.h"
#include "content/Vehicles.h"
#include "game/levels/CarSound.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/GameHandler.h"
#include "game/levels/GearBox.h"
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

GameObject& DrivingRig::World(engine::Scene& s) {
  GameObject& camera = AddMainCamera(s);
  camera.AddComponent<engine::OrbitFollowCamera>();
  // The second rig starts switched off, so that two follow rigs do not both move the one camera.
  camera.AddComponent<engine::SmoothFollowCamera>().setEnabled(false);

  GameObject& environment = s.CreateObject("Environment");
  // The ground in 100 m tiles: wheel rays miss very large single boxes.
  constexpr float kTile = 100;
  // Both indices run from -2 to 1, which puts tile centres at -150, -50, 50 and 150 m: sixteen
  // tiles covering -200 to 200 m on each axis.
  for (int ix = -2; ix < 2; ++ix)
    for (int iz = -2; iz < 2; ++iz) {
      GameObject& tile = environment.CreateChild("terrain");
      // A box 1 m high centred at -0.5 has its top face at height 0, so the ground surface is y =
      // 0.
      tile.transform().SetLocalPosition({(static_cast<float>(ix) + 0.5f) * kTile, -0.5f, (static_cast<float>(iz) + 0.5f) * kTile});
      tile.AddComponent<engine::BoxCollider>(engine::Vec3{kTile, 1, kTile});
    }

  return environment;
}

DrivingRig DrivingRig::Controls(engine::Scene& s) {
  engine::Engine& e = s.engine();
  DrivingHud hud = DrivingHud::Build(s);
  GameObject& canves = *hud.root;
  auto& menu = canves.AddComponent<game::VehicleMenu>();
  // The level's start marker sets spawnPoint and spawnRot as the level opens.
  menu.vehicles = Vehicles::Templates(e);
  menu.speedText = hud.speedText;
  menu.gearText = hud.gearText;
  menu.rpmMeter = hud.rpmMeter;
  menu.boostMeter = hud.boostMeter;
  menu.needle = hud.needle;
  menu.camLabel = hud.camLabel;
  menu.propertySetterText = hud.propertySetterText;
  menu.stuntText = hud.stuntText;
  menu.scoreText = hud.scoreText;
  menu.waitTime = hud.waitTime;
  // The menu's two audio pointers and the start behaviour's one all name this source, so a change
  // made to it through one of them reaches the others.
  menu.audioSource_ = &canves.AddComponent<engine::AudioSource>();
  menu.audioSource_->SetPlayOnAwake(false);
  menu.audio_ = menu.audioSource_;

  auto& controls = canves.AddComponent<game::MobileInput>();
  controls.pausePanel = hud.pausePanel;
  controls.vehicleMenu = &menu;
  controls.tiltControl = hud.tiltSet;
  controls.touchButton = hud.buttonSet;
  controls.steerWheelControl = hud.wheelSet;
  controls.tiltCtrl = hud.tiltMode;
  controls.buttonCtrl = hud.buttonMode;
  controls.wheelCtrl = hud.wheelMode;
  controls.gearBox = hud.gearSelector;
  controls.accelSlider = hud.throttle;

  auto& gearBox = canves.AddComponent<game::GearBox>();
  gearBox.gearBox = hud.gearSelector;
  // Labels are appended in the HUD's order, so reordering `hud.gearLabels` reorders what the gear
  // box sees.
  for (auto* label : hud.gearLabels) gearBox.labels.push_back(label);

  auto& start = canves.AddComponent<game::VehicleStart>();
  start.vehicleStartButton = &hud.startButton->gameObject();
  start.layer_ = hud.startLayer;
  start.vehicleStartSound = e.resources().Load<engine::AudioClip>("carstart");
  start.audioSource = menu.audioSource_;

  // The sound buttons mute the car's own sources, which the spawner hands
  // to this behaviour when the car exists.
  auto& sound = canves.AddComponent<game::CarSound>();
  auto& keyboard = canves.AddComponent<game::KeyboardDriving>();
  // Keys and touch widgets feed the same MobileInput, so driving state is kept in one place for
  // both.
  keyboard.controls = &controls;
  keyboard.vehicleMenu = &menu;

  // Bindings of the controls.
  hud.gearSelector->onValueChanged.Bind(&gearBox, "SwitchGear", engine::OpArg{});
  // The gear selector has two listeners, the gear box and the controls. Methods are given as
  // strings, so renaming one in its class means changing it here too.
  hud.gearSelector->onValueChanged.Bind(&controls, "GearBox", engine::OpArg{});
  hud.throttle->onValueChanged.Bind(&controls, "GearBox");
  hud.steeringWheel->onValueChanged.Bind(&controls, "SetSteerWheel");
  // Both steering buttons share one method; the sign tells the side, -1 for left and 1 for right.
  hud.steerLeft->onClick.Bind(&controls, "SetSteer", -1.f);
  hud.steerRight->onClick.Bind(&controls, "SetSteer", 1.f);
  hud.brake->onClick.Bind(&controls, "SetBrakeOnly", 1.f);
  hud.handbrake->onClick.Bind(&controls, "SetEbrake", 1.f);
  hud.boost->onClick.Bind(&controls, "SetBoost", true);
  // The text picks the control mode. It is wrapped in std::string because a bare literal is a
  // pointer, which C++ readily converts to bool.
  hud.tiltMode->onClick.Bind(&controls, "SetControl", std::string("Tilt"));
  hud.buttonMode->onClick.Bind(&controls, "SetControl", std::string("Button"));
  hud.wheelMode->onClick.Bind(&controls, "SetControl", std::string("Wheel"));
  hud.repair->onClick.Bind(&controls, "RepairCar");
  hud.pause->onClick.Bind(&controls, "Pause");
  hud.camera->onClick.Bind(&menu, "SwitchCamera", 1);
  hud.soundOn->onClick.Bind(&sound, "SoundON");
  hud.soundOff->onClick.Bind(&sound, "SoundOff");
  hud.startButton->onClick.Bind(&start, "StartVehicle");
  // The HUD keeps this one as a plain object, so its Button is looked up and nothing is bound if
  // it has none. A click acts on the gear selector itself, setting its value to 1.
  if (auto* park = hud.parkButton->GetComponent<engine::Button>())
    park->onClick.Bind(hud.gearSelector, "SetValue", 1.f);

  DrivingRig rig;
  rig.hud = hud;
  rig.menu = &menu;
  rig.controls = &controls;
  return rig;
}

void DrivingRig::Arrow(engine::Scene& s, game::GameHandler& gh, engine::Vec3 start) {
  GameObject& arrowObj = s.CreateObject("Directional Arrow");
  // The offset is along the world axes and does not turn with the start's heading: a start at (10,
  // 0, 20) puts the arrow at (10, 2.5, 24).
  arrowObj.transform().SetPosition(start + engine::Vec3{0, 2.5f, 4});
  auto& arrow = arrowObj.AddComponent<game::DirectionalArrowScript>();
  // The cone is a child so that it can be hidden while the object carrying the script stays
  // active.
  GameObject& mesh = arrowObj.CreateChild("Arrow Mesh");
  mesh.SetActive(false);
  // A cone whose tip points along the arrow's forward (+z).
  looks::AddMesh(mesh, engine::MeshShape::Cone, {0.6f, 1.4f, 0.6f}, looks::Glow({0.2f, 0.9f, 0.3f, 1}, 0.6f))
      .rotation = engine::Quat::Euler(90, 0, 0);
  arrow.mesh = &mesh;
  arrow.gameManager = &gh;
  gh.directionalArrow = &arrow;
  gh.directionArrow = &arrowObj;
}

}  // namespace content
