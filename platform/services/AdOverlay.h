#pragma once
// The presenter of full-screen ads: a canvas over everything else ("Ad
// Overlay", kept across scene loads) with the ad's title, for a rewarded ad
// the countdown to its reward, a "Learn more" link and a Close control.
// Closing before the countdown ends earns nothing. In headless runs the ad
// closes itself once watched (AdShowing::autoCloseSeconds).

#include "platform/services/AdPresenter.h"

namespace engine {

class Engine;

class AdOverlay final : public AdPresenter {
 public:
  static constexpr const char* kObjectName = "Ad Overlay";
  static constexpr int kSortingOrder = 1000;  // above every game canvas

  AdOverlay(Engine& engine, bool watchByItself) : engine_(engine), watchByItself_(watchByItself) {}
  void Present(const AdShowing& showing, AdShowCallbacks callbacks) override;

 private:
  Engine& engine_;
  bool watchByItself_;
};

}  // namespace engine
