#include "app/curbster/BootDemo.h"

#include <ostream>

#include "app/curbster/GameApp.h"
#include "app/curbster/ScriptRunner.h"
#include "content/BootScene.h"
#include "platform/ui/UiHitTester.h"

namespace curbster {

int RunBootDemo(GameApp& app, std::ostream& out) {
  engine::Engine& e = app.engine();
  constexpr int kLimitFrames = 60 * 30;  // 30 s of play
  bool pressed = false;
  int frames = 0;
  out << "Boot scene started" << (app.store().persistent() ? "" : " (progress will not be kept)") << "\n";
  for (; frames < kLimitFrames && e.scenes().active().buildIndex() == 0; ++frames) {
    app.Frame();
    engine::GameObject* accept = e.FindPath(content::BootScene::kAcceptPath);
    if (!pressed && accept && accept->activeInHierarchy()) {
      engine::UiHitTester tester(e);
      if (tester.Press(*accept).pressed()) {
        pressed = true;
        out << "Consent accepted after " << static_cast<double>(frames + 1) / 60.0 << " s\n";
      }
    }
  }
  auto& active = e.scenes().active();
  out << "Reached scene " << active.buildIndex() << " (" << active.name() << ") after "
      << static_cast<double>(frames) / 60.0 << " s\n";
  if (active.buildIndex() == 0) return 1;
  return RunParkingDemo(app, out);
}

// From the tutorial to a parked level the way a player goes: the tutorial
// played through with its buttons and a drag (the car drives itself to the
// spot), the main menu, the mode panel's first level, then that level
// driven along its solution path with the player's controls: start the
// engine, roll up to the bay, stop, shift to park.
int RunParkingDemo(GameApp& app, std::ostream& out) {
  static constexpr const char* kTutorial =
      "frames 2\n"
      "press \"Guide Canvas/Language Panel/English\"\n"
      "press \"Guide Canvas/Screens/Screen 0/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 1/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 2/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 3/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 4/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 5/Panel/Next\"\n"
      "drag 400 0 0.5\n"
      "wait 10\n"
      "press \"Guide Canvas/Screens/Screen 7/Panel/Next\"\n"
      "press \"Guide Canvas/Screens/Screen 8/Panel/Next\"\n"
      "wait 2\n"
      "press \"Guide Canvas/Screens/Screen 8/Panel/Next\"\n"
      "wait 4.1\n"
      "press \"Guide Canvas/Screens/Screen 10/Panel/Next\"\n"
      "expect IsGuideComplete == 1\n";
  static constexpr const char* kToTheMenu = "wait-scene 1 10\n";
  static constexpr const char* kToTheLevel =
      "press \"Canves/Main Menu/Menu Root/Play\"\n"
      "press \"Canves/Main Menu/Mode Panel/Mode 0/1\"\n"
      "wait-scene 2 10\n"
      "frames 2\n";
  static constexpr const char* kPark =
      "autopilot 60\n"
      "expect-active \"Canves/LevelComplete PopUp\"\n";
  engine::Engine& e = app.engine();
  ScriptRunner runner(app, out, out);
  if (e.scenes().active().buildIndex() == 3) {
    out << "The tutorial: the car drives itself to the parking spot, stops and is put in park\n";
    if (int rc = runner.Run(kTutorial, "tutorial demo"); rc != 0) return rc;
    out << "Tutorial complete\n";
  }
  out << "To the main menu, Play, level 1\n";
  if (int rc = runner.Run(kToTheMenu, "menu demo"); rc != 0) return rc;
  // Asked to rate the game (it asks until rated or refused): later.
  if (engine::GameObject* later = e.FindPath("Canves/Main Menu/Rate Us Panel/Panel/Later");
      later && later->activeInHierarchy())
    engine::UiHitTester(e).Press(*later);
  if (int rc = runner.Run(kToTheLevel, "menu demo"); rc != 0) return rc;
  out << "Driving level 1 by its autopilot: start the engine, drive to the bay, stop, park\n";
  int rc = runner.Run(kPark, "parking demo");
  if (rc == 0) out << "Parked in the bay: level complete\n";
  return rc;
}

}  // namespace curbster
