/*
 * Decides on waking whether a hint popup stays up, and pauses the game through the global time
 * scale while it does. GuidState reads the saved flag, and OkButton writes it and restarts time.
 */
#include "game/tutorial/Guide.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* Guide::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<Guide>()
                                              .Add("OkButton", &Guide::OkButton)
                                              .Add("StopTime", &Guide::StopTime)
                                              .Add("InvokeValues", &Guide::InvokeValues)
                                              .Add("GuidState", &Guide::GuidState)
                                              .Build();
  return &t;
}

void Guide::GuidState() {
  engine::KeyValueStore& prefs = Prefs(*this);
  // A missing level key falls back to " ", which doesn't match, so the popup hides.
  bool timeTrial = prefs.GetString(keys::GameLevel, " ") == kTimeTrail;
  int seen = prefs.GetInt(gameObject().name(), 0);
  if (!timeTrial || seen == 1) {
    gameObject().SetActive(false);
    return;
  }
  // Reached only in the time trial; a stored value other than 0 or 1 leaves the popup up without
  // pausing.
  if (seen == 0) StopTime();
}

void Guide::StopTime() { time().timeScale = 0; }

void Guide::InvokeValues() { gameObject().SetActive(true); }

void Guide::OkButton() {
  time().timeScale = 1;
  // The object name is the key, so popups sharing a name also share their dismissal.
  Prefs(*this).SetInt(gameObject().name(), 1);
  gameObject().SetActive(false);
}

}  // namespace game
