/*
 * Runs the life of the ads from stored ids to shown ad. Awake reads the ids and starts the
 * network, whose completion callback sets the flag that lets Update count down to each reload
 * check. A request method builds an ad object, subscribes its events and then loads it; the show
 * methods use whatever is loaded at that moment. Network events travel through OnMainLoop into the
 * inbox and reach the Handle methods when Update drains it, so without Update neither the flag nor
 * a reward would arrive. OnDestroy releases the ads first and the inbox last.
 */
#include "game/ads/GoogleMobileAdsMediationScript.h"

#include "game/ads/AdTargeting.h"
#include "game/flow/Constant.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"

namespace game {

using engine::AdEvent;
using engine::AdEventArgs;

const engine::OperationTable* GoogleMobileAdsMediationScript::operations() const {
  using M = GoogleMobileAdsMediationScript;
  // Built on the first call and shared by all instances, since it holds member pointers and no
  // object. ShowInterstitialAd and ShowRewardedVideo are second names that forward to
  // ShowInterstitial and ShowRewardedAd.
  static const engine::OperationTable t = engine::OperationsOf<M>()
                                              .Add("LoadRewardedVideo_", &M::LoadRewardedVideo_)
                                              .Add("CreateAndLoadRewardedAd", &M::CreateAndLoadRewardedAd)
                                              .Add("RequestInterstitial", &M::RequestInterstitial)
                                              .Add("RequestBanner", &M::RequestBanner)
                                              .Add("DestroyBanner", &M::DestroyBanner)
                                              .Add("ShowInterstitial", &M::ShowInterstitial)
                                              .Add("ShowInterstitialAd", &M::ShowInterstitialAd)
                                              .Add("ShowRewardedAd", &M::ShowRewardedAd)
                                              .Add("ShowRewardedVideo", &M::ShowRewardedVideo)
                                              .Add("ShowFreeModeAd", &M::ShowFreeModeAd)
                                              .Add("RequestRewardedAdWithDelay", &M::RequestRewardedAdWithDelay)
                                              .Add("RequestInterstitialAdWithDelay", &M::RequestInterstitialAdWithDelay)
                                              .Add("Consent", &M::Consent)
                                              .Add("RestrictAge", &M::RestrictAge)
                                              .Build();
  return &t;
}

// Published for the runner and tests; nothing here is scene-set.
const engine::FieldTable* GoogleMobileAdsMediationScript::fields() const {
  using M = GoogleMobileAdsMediationScript;
  static const engine::FieldTable table = engine::FieldsOf<M>()
                                              .Add("rewardState", &M::rewardState)
                                              .Add("android_Banner", &M::android_Banner)
                                              .Add("andriod_Interstitial", &M::andriod_Interstitial)
                                              .Add("andriod_Rewarded", &M::andriod_Rewarded)
                                              .Add("adCashDelay", &M::adCashDelay)
                                              .Add("isAdmobInterstitialLoaded", &M::isAdmobInterstitialLoaded)
                                              .Build();
  return &table;
}

// No ad is requested here: the reload loop asks for the first ones once the
// network has finished initialising.
void GoogleMobileAdsMediationScript::Awake() {
  auto& prefs = Prefs(*this);
  // The ids are read once, so they must be in the saved state before this object wakes; a later
  // change there is not picked up. A missing id stays empty, and the matching request method then
  // returns at once.
  android_Banner = prefs.GetString(Constant::AndriodBanner, "");
  andriod_Interstitial = prefs.GetString(Constant::AndriodInterstitial, "");
  andriod_Rewarded = prefs.GetString(Constant::AndroidRewarded, "");
  network_ = engine().services().Get<engine::AdNetwork>();
  if (!network_) {
    log().Info("No ads network in this run; ads are off");
    return;
  }
  // The callback may come after OnDestroy. It holds the inbox weakly, so once the inbox is gone
  // lock fails and nothing is posted that would touch this object.
  std::weak_ptr<engine::MainLoopInbox> inbox = inbox_;
  network_->Initialize([inbox, this](const engine::InitializationStatus&) {
    // The status is not looked at: the flag means that initialising ended, not that each adapter
    // succeeded.
    if (auto box = inbox.lock()) box->Post([this] { isAdmobInterstitialLoaded = true; });
  });
  network_->SetiOSAppPauseOnBackground(true);
  network_->adapters().InitialiseFirst();
}

// The countdown runs in scaled time, so a paused game reloads nothing.
void GoogleMobileAdsMediationScript::Update() {
  // Drained before the flag is tested, because the flag itself arrives through the inbox.
  // Returning first would leave it false for good.
  inbox_->Drain();
  if (!isAdmobInterstitialLoaded) return;
  adCashDelay -= time().deltaTime;
  // The test is strict and the timer is reset, not topped up, so overshoot is lost. With frames of
  // 0.5 s it stands at 0 after ten frames, fires on the eleventh at -0.5 and restarts at 5, a
  // period of 5.5 s. The first ads are therefore asked for about five seconds after initialising.
  if (adCashDelay < 0) {
    LoadRewardedVideo_();
    adCashDelay = kReloadSeconds;
  }
}

void GoogleMobileAdsMediationScript::OnDestroy() {
  // After these the network calls no handler of ours.
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
  // Handlers still held elsewhere find their weak pointer expired from here on. Update uses inbox_
  // unchecked, so it must not run after this.
  inbox_.reset();
}

// A load in flight counts as not loaded, so a slow one is started again.
void GoogleMobileAdsMediationScript::LoadRewardedVideo_() {
  if (!HasSRewardedVideo()) CreateAndLoadRewardedAd();
  // Covers the interstitial as well, whatever the method's name says; banners are not part of the
  // reload check.
  if (!InterstitialLoaded()) RequestInterstitial();
}

bool GoogleMobileAdsMediationScript::HasSRewardedVideo() const { return rewardedAd && rewardedAd->IsLoaded(); }

bool GoogleMobileAdsMediationScript::InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void GoogleMobileAdsMediationScript::CreateAndLoadRewardedAd() {
  if (andriod_Rewarded.empty() || !network_) return;
  // The new ad is constructed before the assignment releases the previous one.
  rewardedAd = std::make_unique<engine::RewardedAd>(*network_, andriod_Rewarded);
  // Subscribed before LoadAd, so that no event of this load can come before its handler is in
  // place. The interstitial and the banner keep the same order.
  SubscribeRewarded();
  rewardedAd->LoadAd(CreateAdRequest());
}

void GoogleMobileAdsMediationScript::RequestInterstitial() {
  // Returns before touching the current ad, so a request without an id or network leaves it as it
  // was.
  if (andriod_Interstitial.empty() || !network_) return;
  if (interstitial) interstitial->Destroy();
  interstitial = std::make_unique<engine::InterstitialAd>(*network_, andriod_Interstitial);
  SubscribeInterstitial();
  interstitial->LoadAd(CreateAdRequest());
}

// Banners load only when this is called; a failed one is logged and not asked for again.
void GoogleMobileAdsMediationScript::RequestBanner() {
  if (android_Banner.empty() || !network_) return;
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_unique<engine::BannerView>(*network_, android_Banner, engine::BannerView::Position::Bottom);
  SubscribeBanner();
  bannerView->LoadAd(CreateAdRequest());
}

void GoogleMobileAdsMediationScript::DestroyBanner() {
  // The pointer stays set until RequestBanner replaces the view or OnDestroy releases it.
  if (bannerView) bannerView->Destroy();
}

// When nothing is loaded the call is not remembered: no ad appears later by itself, and the caller
// has to ask again after a reload check has brought one.
void GoogleMobileAdsMediationScript::ShowInterstitial() {
  log().Info(std::string(ads::kInterstitialTag) + "checking Interstitial is ready or not");
  if (!InterstitialLoaded()) {
    log().Info(std::string(ads::kInterstitialTag) + "Interstitial is not ready yet");
    return;
  }
  log().Info(std::string(ads::kInterstitialTag) + "Interstitial is ready and about to show");
  interstitial->Show();
}

void GoogleMobileAdsMediationScript::ShowRewardedAd() {
  if (HasSRewardedVideo()) rewardedAd->Show();
  else log().Info("Rewarded ad is not ready yet");
}

// Prefers the rewarded ad. The interstitial used in its place never sets rewardState, so it leads
// to no reward dispatch; with neither loaded, only log lines result.
void GoogleMobileAdsMediationScript::ShowFreeModeAd() {
  if (HasSRewardedVideo()) ShowRewardedAd();
  else ShowInterstitial();
}

// Builds a fresh request for each load. All three ad kinds share it, so a change to the values in
// ads affects every one of them.
engine::AdRequest GoogleMobileAdsMediationScript::CreateAdRequest() const {
  engine::AdRequest r;
  r.testDevices.emplace_back(ads::kSimulatorDevice);
  for (auto id : ads::kTestDevices) r.testDevices.emplace_back(id);
  r.keywords.emplace_back(ads::kKeyword);
  r.gender = engine::AdGender::Male;
  r.birthday = {ads::kBirthYear, ads::kBirthMonth, ads::kBirthDay};
  r.tagForChildDirectedTreatment = false;
  r.extras.emplace(ads::kBackgroundColourKey, ads::kBackgroundColour);
  return r;
}

engine::Coroutine GoogleMobileAdsMediationScript::RequestRewardedAdWithDelay() {
  co_await engine::WaitSeconds(kReloadSeconds);
  // Unlike LoadRewardedVideo_, this does not check first, so an ad that is already loaded is
  // replaced too.
  CreateAndLoadRewardedAd();
}

engine::Coroutine GoogleMobileAdsMediationScript::RequestInterstitialAdWithDelay() {
  co_await engine::WaitSeconds(kReloadSeconds);
  RequestInterstitial();
}

engine::AdHandler GoogleMobileAdsMediationScript::OnMainLoop(std::function<void(const AdEventArgs&)> work) {
  std::weak_ptr<engine::MainLoopInbox> inbox = inbox_;
  // The event data is copied into the posted work because that runs after the network's call has
  // returned. The work is copied as well, not moved, since one handler can fire many times.
  return [inbox, work = std::move(work)](const AdEventArgs& args) {
    if (auto box = inbox.lock()) box->Post([work, args] { work(args); });
  };
}

void GoogleMobileAdsMediationScript::SubscribeBanner() {
  auto& b = *bannerView;
  // The inner functions capture this directly, which holds only because OnMainLoop lets them run
  // from Drain, in this object's own Update.
  b.On(AdEvent::Loaded, OnMainLoop([this](const AdEventArgs&) { HandleAdLoaded(); }));
  b.On(AdEvent::FailedToLoad, OnMainLoop([this](const AdEventArgs& a) { HandleAdFailedToLoad(a.message); }));
  b.On(AdEvent::Opening, OnMainLoop([this](const AdEventArgs&) { HandleAdOpened(); }));
  b.On(AdEvent::Closed, OnMainLoop([this](const AdEventArgs&) { HandleAdClosed(); }));
  b.On(AdEvent::LeftApplication, OnMainLoop([this](const AdEventArgs&) { HandleAdLeftApplication(); }));
}

void GoogleMobileAdsMediationScript::SubscribeInterstitial() {
  auto& i = *interstitial;
  i.On(AdEvent::Loaded, OnMainLoop([this](const AdEventArgs&) { HandleInterstitialLoaded(); }));
  i.On(AdEvent::FailedToLoad, OnMainLoop([this](const AdEventArgs& a) { HandleInterstitialFailedToLoad(a.message); }));
  i.On(AdEvent::Opening, OnMainLoop([this](const AdEventArgs&) { HandleInterstitialOpened(); }));
  i.On(AdEvent::Closed, OnMainLoop([this](const AdEventArgs&) { HandleInterstitialClosed(); }));
  i.On(AdEvent::LeftApplication, OnMainLoop([this](const AdEventArgs&) { HandleInterstitialLeftApplication(); }));
}

void GoogleMobileAdsMediationScript::SubscribeRewarded() {
  auto& r = *rewardedAd;
  r.On(AdEvent::Loaded, OnMainLoop([this](const AdEventArgs&) { HandleRewardedAdLoaded(); }));
  r.On(AdEvent::FailedToLoad, OnMainLoop([this](const AdEventArgs& a) { HandleRewardedAdFailedToLoad(a.message); }));
  r.On(AdEvent::Opening, OnMainLoop([this](const AdEventArgs&) { HandleRewardedAdOpening(); }));
  r.On(AdEvent::FailedToShow, OnMainLoop([this](const AdEventArgs& a) { HandleRewardedAdFailedToShow(a.message); }));
  // This must run before the Closed handler for the reward to go out on the same close.
  r.On(AdEvent::EarnedReward,
       OnMainLoop([this](const AdEventArgs& a) { CallBackRewardedVideo(a.amount, a.rewardType); }));
  r.On(AdEvent::Closed, OnMainLoop([this](const AdEventArgs&) { HandleRewardedAdClosed(); }));
}

}  // namespace game
