/*
 * Counts down once, then shows the loading screen for a scene chosen by the saved guide flag.
 */
#include "game/flow/Splash.h"

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* Splash::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<Splash>().Add("Delay_", &Splash::Delay_).Build();
  return &t;
}

void Splash::OnEnable() {
  // Enabling the object again must not start a second countdown, and with it a second load.
  if (ran_) return;
  ran_ = true;
  StartCoroutine(Delay_(kDelaySeconds));
}

engine::Coroutine Splash::Delay_(float time) {
  while (time > 0) {
    time -= this->time().deltaTime;
    co_await engine::EndOfFrame();
  }
  // A missing key reads as 0 and so leads to the tutorial.
  bool guideDone = Prefs(*this).GetInt(keys::IsGuideComplete, 0) != 0;
  LoadingScreen::Show(engine(), guideDone ? scene::MainMenu : scene::Tutorial);
}

}  // namespace game
