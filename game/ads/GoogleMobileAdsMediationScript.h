#pragma once
// The one behaviour that talks to the ads network: initialises it, keeps
// one interstitial and one rewarded ad loaded by checking every 5 seconds of
// game time, shows them on request, logs every ad event, hands a rewarded ad
// closed after its reward to the reward dispatcher, and passes the player's
// consent and age restriction to the network's adapters.
//
// The network calls back on its own thread; every handler here only posts
// its work to this behaviour's inbox, which Update drains on the main loop.
// So logging, flags and the reward dispatch all run on the main loop.

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/AdObject.h"
#include "platform/services/MainLoopInbox.h"

namespace engine {
class AdNetwork;
}

namespace game {

class GoogleMobileAdsMediationScript : public engine::Behaviour {
 public:
  static constexpr float kReloadSeconds = 5;

  std::unique_ptr<engine::BannerView> bannerView;
  std::unique_ptr<engine::InterstitialAd> interstitial;
  std::unique_ptr<engine::RewardedAd> rewardedAd;
  bool rewardState = false;
  std::string android_Banner, andriod_Interstitial, andriod_Rewarded;
  float adCashDelay = kReloadSeconds;  // game seconds to the next reload check
  bool isAdmobInterstitialLoaded = false;  // the network finished initialising

  std::string_view typeName() const override { return "GoogleMobileAdsMediationScript"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void LoadRewardedVideo_();
  bool HasSRewardedVideo() const;
  bool InterstitialLoaded() const;
  void CreateAndLoadRewardedAd();
  void RequestInterstitial();
  void RequestBanner();
  void DestroyBanner();
  void ShowInterstitial();
  void ShowInterstitialAd() { ShowInterstitial(); }
  void ShowRewardedAd();
  void ShowRewardedVideo() { ShowRewardedAd(); }
  void ShowFreeModeAd();
  engine::AdRequest CreateAdRequest() const;
  engine::Coroutine RequestRewardedAdWithDelay();
  engine::Coroutine RequestInterstitialAdWithDelay();
  void Consent(bool value);
  void RestrictAge(bool value);

  // Event handlers, run on the main loop (see the class comment).
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void CallBackRewardedVideo(double amount, const std::string& type);
  void HandleRewardedAdClosed();

 private:
  // A network handler that runs `work` on the main loop with the event's data.
  engine::AdHandler OnMainLoop(std::function<void(const engine::AdEventArgs&)> work);
  void SubscribeBanner();
  void SubscribeInterstitial();
  void SubscribeRewarded();

  engine::AdNetwork* network_ = nullptr;
  // Shared with the handlers the network holds; work posted after this
  // behaviour is gone is never drained.
  std::shared_ptr<engine::MainLoopInbox> inbox_ = std::make_shared<engine::MainLoopInbox>();
};

}  // namespace game
