#include "app/curbster/BootDemo.h"

#include <ostream>

#include "app/curbster/GameApp.h"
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
  return active.buildIndex() == 0 ? 1 : 0;
}

}  // namespace curbster
