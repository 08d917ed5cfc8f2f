/*
 * Polls the store for a notice, shows it on a panel for a fixed time and then goes idle. The state
 * only moves forward, Waiting to Showing to Done, so one instance shows at most one notice.
 */
#include "game/flow/SaveNotice.h"

#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/core/FieldTable.h"

namespace game {

void SaveNotice::Update() {
  switch (state_) {
    case State::Waiting: {
      const std::string& notice = Prefs(*this).playerNotice();
      // Staying in Waiting lets a notice that turns up later in the session still be shown.
      if (notice.empty()) return;
      if (message) message->setText(notice);
      if (panel) panel->SetActive(true);
      log().Info("Shown to the player: " + notice);
      // A notice shown at 10 s is hidden by the first update at or after 16 s.
      hideAt_ = time().unscaledTime + kShowSeconds;
      state_ = State::Showing;
      return;
    }
    case State::Showing:
      if (time().unscaledTime < hideAt_) return;
      if (panel) panel->SetActive(false);
      state_ = State::Done;
      return;
    case State::Done:
      return;
  }
}

const engine::FieldTable* SaveNotice::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<SaveNotice>()
                                              .Add("panel", &SaveNotice::panel)
                                              .Required()
                                              .Add("message", &SaveNotice::message)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
