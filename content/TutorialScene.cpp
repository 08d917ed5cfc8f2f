#include "content/TutorialScene.h"

#include <algorithm>
#include <string>

#include "content/DrivingRig.h"
#include "content/Looks.h"
#include "content/TutorialSpeech.h"
#include "game/levels/GameControl.h"
#include "game/levels/GameHandler.h"
#include "game/levels/VehicleMenu.h"
#include "game/tutorial/GuideLanguage.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/RotateAround.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

namespace {

// Where the car starts: the parking spot of the file lies straight ahead.
constexpr engine::Vec3 kStart{0, 0.6f, 0};

// The languages, the chosen one from the system locale, and each screen's
// "Statement" label as the step's text.
void WireSpeech(engine::Engine& e, game::GuideManager& guide) {
  guide.guideData.languageData = TutorialSpeech::Load(e.log());
  std::vector<std::string> locales;
  for (const game::Language& l : guide.guideData.languageData) locales.push_back(l.locale);
  guide.langunageIndex = std::max(0, game::ChooseLanguage(locales, game::SystemLocale()));
  guide.guideData.statementsText.clear();
  for (const auto& screen : guide.guideScreen) {
    GameObject* label = screen ? screen->FindChild("Panel/Statement") : nullptr;
    guide.guideData.statementsText.emplace_back(label ? label->GetComponent<engine::Text>() : nullptr);
  }
}

}  // namespace

void TutorialScene::Build(engine::Scene& s) {
  engine::Engine& e = s.engine();
  GameObject& environment = DrivingRig::World(s);
  looks::DressDrivingWorld(s, environment);

  GameObject& handlerObj = s.CreateObject("GameHandler");
  handlerObj.setTag(std::string(game::GameHandler::kTag));
  auto& gh = handlerObj.AddComponent<game::GameHandler>();
  auto& referee = handlerObj.AddComponent<game::GameControl>();
  referee.gameHandler = &gh;

  DrivingRig rig = DrivingRig::Controls(s);
  rig.menu->spawnPoint = kStart;
  gh.vehicleMenu = rig.menu;
  gh.ParkButton = rig.hud.parkButton;
  gh.geaBox = rig.hud.gearSelectorObject;
  DrivingRig::Arrow(s, gh, kStart);

  GameObject* guideObj = s.FindPath(kGuidePath);
  auto* guide = guideObj ? guideObj->GetComponent<game::GuideManager>() : nullptr;
  if (!guide) return;  // the file's mistake is already logged; the scene plays as a free drive
  gh.guideManager = guideObj;
  guide->gameHandler = &gh;
  guide->vehicleStart = &rig.hud.startButton->gameObject();
  guide->layer_ = rig.hud.startLayer;
  guide->gearBox = rig.hud.gearSelectorObject;
  guide->engineStart = e.resources().Load<engine::AudioClip>("carstart");
  guide->buttonClick = e.resources().Load<engine::AudioClip>("ClickSound");
  if (GameObject* camera = s.FindPath("Main Camera")) {
    auto& orbit = camera->AddComponent<game::RotateAround>();
    orbit.setEnabled(false);  // the guide starts it once the car is there
    orbit.gameHandler = &gh;
    orbit.camer_ = camera;
    guide->orbitCamera = camera;
  }
  WireSpeech(e, *guide);
}

}  // namespace content
