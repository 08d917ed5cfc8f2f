#include "app/curbster/BootDemo.h"

#include <ostream>
#include <sstream>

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

// Drives the driving scene's first level along its solution path with the
// player's controls: start the engine, roll up to the bay, stop, shift to park.
int RunParkingDemo(GameApp& app, std::ostream& out) {
  static constexpr const char* kScript =
      "load-scene 2\n"
      "frames 2\n"
      "autopilot 60\n"
      "expect-active \"Canves/LevelComplete PopUp\"\n";
  out << "Driving level 0 by its autopilot: start the engine, drive to the bay, stop, park\n";
  std::istringstream in(kScript);
  ParseResult parsed = ParseScript(in);
  if (!parsed.script) return 1;
  ScriptRunner runner(app, out, out);
  int rc = runner.Run(*parsed.script, "parking demo");
  if (rc == 0) out << "Parked in the bay: level complete\n";
  return rc;
}

}  // namespace curbster
