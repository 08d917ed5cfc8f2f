#pragma once
// Puts a full-screen ad in front of the player. Called on the main loop; the
// callbacks also come on the main loop, each at most once, `closed` last.

#include <functional>

#include "platform/services/AdTypes.h"

namespace engine {

struct AdShowing {
  AdKind kind = AdKind::Interstitial;
  float rewardCountdownSeconds = 0;  // rewarded: unscaled seconds until the reward is earned
  float autoCloseSeconds = -1;       // headless: the ad closes itself after this long; < 0 never
};

struct AdShowCallbacks {
  std::function<void()> earned;           // rewarded: the countdown ran out
  std::function<void()> leftApplication;  // the player followed the ad's link
  std::function<void()> closed;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void Present(const AdShowing& showing, AdShowCallbacks callbacks) = 0;
};

}  // namespace engine
