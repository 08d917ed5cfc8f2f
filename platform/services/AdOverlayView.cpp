#include "platform/services/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace engine {

const OperationTable* AdOverlayView::operations() const {
  static const OperationTable t =
      OperationsOf<AdOverlayView>().Add("Close", &AdOverlayView::Close).Add("LearnMore", &AdOverlayView::LearnMore).Build();
  return &t;
}

void AdOverlayView::Update() {
  if (closed_) return;
  elapsed_ += time().unscaledDeltaTime;
  if (showing_.kind == AdKind::Rewarded && !earned_ && elapsed_ >= showing_.rewardCountdownSeconds) {
    earned_ = true;
    if (callbacks_.earned) callbacks_.earned();
  }
  ShowCountdown();
  if (showing_.autoCloseSeconds >= 0 && elapsed_ >= showing_.autoCloseSeconds) Close();
}

void AdOverlayView::ShowCountdown() {
  Text* t = countdownText.get();
  if (!t || showing_.kind != AdKind::Rewarded) return;
  int left = earned_ ? 0 : std::max(1, static_cast<int>(std::ceil(showing_.rewardCountdownSeconds - elapsed_)));
  if (left == shownSeconds_) return;  // the text changes once a second, not every frame
  shownSeconds_ = left;
  t->setText(left == 0 ? std::string("Reward earned") : "Reward in " + std::to_string(left));
}

// Closing is final: the network hears it once, and the overlay goes at the
// end of the frame. Reached also when the overlay is destroyed some other way.
void AdOverlayView::Close() { Finish(true); }

void AdOverlayView::Finish(bool removeOverlay) {
  if (closed_) return;
  closed_ = true;
  if (callbacks_.closed) callbacks_.closed();
  if (removeOverlay) engine().Destroy(&gameObject());
}

void AdOverlayView::LearnMore() {
  if (!closed_ && callbacks_.leftApplication) callbacks_.leftApplication();
}

}  // namespace engine
