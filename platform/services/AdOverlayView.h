#pragma once
// The behaviour on a shown ad's overlay canvas: counts the rewarded ad's
// countdown in unscaled time (a paused game still plays its ad), reports the
// reward once, and removes the overlay when it is closed.

#include "platform/core/Behaviour.h"
#include "platform/services/AdPresenter.h"

namespace engine {

class Text;

class AdOverlayView : public Behaviour {
 public:
  AdOverlayView(AdShowing showing, AdShowCallbacks callbacks)
      : showing_(showing), callbacks_(std::move(callbacks)) {}

  Ref<Text> countdownText;

  std::string_view typeName() const override { return "AdOverlayView"; }
  const OperationTable* operations() const override;
  void Update() override;
  void OnDestroy() override { Finish(false); }

  void Close();
  void LearnMore();

  bool earned() const { return earned_; }

 private:
  void ShowCountdown();
  void Finish(bool removeOverlay);

  AdShowing showing_;
  AdShowCallbacks callbacks_;
  float elapsed_ = 0;  // unscaled seconds since shown
  bool earned_ = false;
  bool closed_ = false;
  int shownSeconds_ = -1;  // what the countdown text says; -1 before the first frame, 0 once earned
};

}  // namespace engine
