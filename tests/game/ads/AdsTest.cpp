// The ad mediation, the facade and the reward dispatcher in a headless
// scene with the real ads network: the 5-second reload loop, readiness,
// the reward handed over exactly once, and the adapters' consent.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/ads/AdRewardManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsMediationScript.h"
#include "game/ads/VideoAdsButton.h"
#include "game/flow/Constant.h"
#include "game/flow/Prefs.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

// Stands for the screen that asked for the reward: counts the calls back.
class Asker : public engine::Behaviour {
 public:
  int skipped = 0, starred = 0, failed = 0;
  std::string_view typeName() const override { return "Asker"; }
  // AdRewardManager can't know this test's own type, so it reaches the three methods through the
  // names registered here. A changed name, "FaildStarReward" included, would leave its counter at
  // zero. The table is static: built on the first call and shared by all Askers.
  const engine::OperationTable* operations() const override {
    static const engine::OperationTable t = engine::OperationsOf<Asker>()
                                                .Add("SkipThisLevel", &Asker::Skip)
                                                .Add("StarReward", &Asker::Star)
                                                .Add("FaildStarReward", &Asker::Fail)
                                                .Build();
    return &t;
  }
  void Skip() { ++skipped; }
  void Star() { ++starred; }
  void Fail() { ++failed; }
};

// Holds a shown ad until the test earns its reward or closes it.
struct HeldPresenter : engine::AdPresenter {
  // Holds the callbacks of the latest ad only; showing another one overwrites them.
  engine::AdShowCallbacks held;
  int shown = 0;
  // Calls nothing back by itself, so an ad stays open until the test calls held.earned() or
  // held.closed().
  void Present(const engine::AdShowing&, engine::AdShowCallbacks cb) override {
    ++shown;
    held = std::move(cb);
  }
};

struct Ads : SceneFixture {
  engine::AdNetwork network{Config(), 1};
  HeldPresenter presenter;
  // These four are set while the scene is built in the constructor. The objects in the scene own
  // the components; the fixture only points at them.
  GoogleMobileAdsMediationScript* mediation = nullptr;
  AdsManager* facade = nullptr;
  AdRewardManager* rewards = nullptr;
  Asker* asker = nullptr;

  // Static because it runs while `network` is being constructed. With both of the network's delays
  // at zero, the five seconds the tests measure are the mediation's own.
  static engine::AdsConfig Config() {
    engine::AdsConfig c;
    c.initSeconds = 0;
    c.loadLatencySeconds = 0;
    return c;
  }
  // The presenter, the service and the unit ids are put in place before StartScene, so the
  // components find them from their first moment. Passing false leaves the rewarded id empty.
  explicit Ads(bool rewardedId = true) {
    network.SetPresenter(&presenter);
    engine.services().Provide<engine::AdNetwork>(&network);
    auto& prefs = Prefs(engine);
    prefs.SetString(Constant::AndriodInterstitial, "interstitial-unit");
    prefs.SetString(Constant::AndroidRewarded, rewardedId ? "rewarded-unit" : "");
    StartScene([this](engine::Scene& s) {
      auto& o = s.CreateObject("Ads Manager");
      mediation = &o.AddComponent<GoogleMobileAdsMediationScript>();
      facade = &o.AddComponent<AdsManager>();
      facade->admobscript = mediation;
      rewards = &o.AddComponent<AdRewardManager>();
      asker = &s.CreateObject("Asker").AddComponent<Asker>();
    });
  }
  // Frames until `done`, letting the network's thread deliver in between.
  bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
    // The condition is checked before each frame, so one that already holds costs no game time.
    // The default limit sleeps for at least 2000 x 200 µs = 0.4 s in all. Each frame also moves
    // the game clock, which matters to tests that count seconds.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Looks once more, so that a result of the very last frame still counts.
    return done();
  }
  bool Logged(const std::string& text) { return engine.log().Contains(text); }
  void LoadBoth() {
    // Whatever its name says, this flag serves here as the sign that initialisation is done: the
    // first test sees it set while no load has been requested. The 5.1 s then carry the clock past
    // the reload delay, and the last wait lets the network's thread deliver. A failed ASSERT
    // returns from this helper only, not from the test calling it.
    ASSERT_TRUE(FramesUntil([&] { return mediation->isAdmobInterstitialLoaded; }));
    Seconds(5.1);
    ASSERT_TRUE(FramesUntil([&] { return mediation->HasSRewardedVideo() && mediation->InterstitialLoaded(); }));
  }
  void WatchRewarded(bool earn) {
    facade->ShowRewardedVideo();
    ASSERT_EQ(presenter.shown > 0, true);
    // The reward has to come before the close, because it is the close that hands over what has
    // been earned.
    if (earn) presenter.held.earned();
    presenter.held.closed();
    ASSERT_TRUE(FramesUntil([&] { return Logged("HandleRewardedAdClosed event received"); }));
    Frames(1);
  }
};

TEST(MediationTest, NothingIsRequestedUntilFiveSecondsAfterInitialisation) {
  Ads a;
  a.Frames(1);
  EXPECT_EQ(a.network.loadsRequested(), 0);
  ASSERT_TRUE(a.FramesUntil([&] { return a.mediation->isAdmobInterstitialLoaded; }));
  // 4.9 s stays just short of the delay and the further 0.2 s passes it, so together they pin the
  // first requests to about the five-second mark.
  a.Seconds(4.9);
  EXPECT_EQ(a.network.loadsRequested(), 0);
  // The two requests are counted where the network takes them, on its own
  // thread: give it the frames a loaded machine needs (a few, not seconds).
  a.Seconds(0.2);
  ASSERT_TRUE(a.FramesUntil([&] { return a.network.loadsRequested() >= 2; }, 30));
  // Exactly two: one for the interstitial and one for the rewarded ad.
  EXPECT_EQ(a.network.loadsRequested(), 2);
  ASSERT_TRUE(a.FramesUntil([&] { return a.facade->HasRewardedVideo(); }));
  // The two loads finish on the network's thread in either order; each one's
  // line is written on the main loop's next frame.
  EXPECT_TRUE(a.FramesUntil([&] {
    return a.Logged("HandleRewardedAdLoaded event received") && a.Logged("HandleInterstitialLoaded event received");
  }));
  // Every request carries the fixed targeting.
  engine::AdRequest r = a.network.lastRequest();
  ASSERT_EQ(r.testDevices.size(), 3u);
  EXPECT_EQ(r.testDevices[0], "SIMULATOR");
  EXPECT_EQ(r.testDevices[1].size(), 32u);
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(r.gender, engine::AdGender::Male);
  EXPECT_EQ(r.birthday.year, 1985);
  EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
  EXPECT_TRUE(a.network.adapters().Snapshot().firstInitialised);
}

TEST(MediationTest, APausedGameReloadsNothing) {
  Ads a;
  ASSERT_TRUE(a.FramesUntil([&] { return a.mediation->isAdmobInterstitialLoaded; }));
  a.engine.time().timeScale = 0;
  float before = a.mediation->adCashDelay;
  // Twelve seconds would be enough for two reloads if the game were running. With the time scale
  // at zero even the countdown must stand still, which the comparison with `before` shows.
  a.Seconds(12);
  EXPECT_EQ(a.network.loadsRequested(), 0);
  EXPECT_FLOAT_EQ(a.mediation->adCashDelay, before);
}

TEST(MediationTest, WithoutARewardedIdNoRewardedAdExists) {
  Ads a(false);
  ASSERT_TRUE(a.FramesUntil([&] { return a.mediation->isAdmobInterstitialLoaded; }));
  a.Seconds(11);
  // No ad object is created at all, so ShowRewardedAd below has to cope with a null one and only
  // writes a line.
  EXPECT_EQ(a.mediation->rewardedAd, nullptr);
  EXPECT_FALSE(a.mediation->HasSRewardedVideo());
  a.mediation->ShowRewardedAd();
  EXPECT_TRUE(a.Logged("Rewarded ad is not ready yet"));
}

TEST(MediationTest, TheRewardIsHandedOverOnceAndOnlyWhenEarned) {
  Ads a;
  a.LoadBoth();
  // The static RM and the fixture's `rewards` are the same manager; the test sets it up through
  // one and checks it through the other.
  AdRewardManager::RM->levelFail = a.asker;
  AdRewardManager::RM->rewardType = AdRewardManager::RewardType::SkipLevel;
  a.WatchRewarded(true);
  EXPECT_TRUE(a.Logged("HandleRewardedAdRewarded event received for 10 Star"));
  EXPECT_EQ(a.asker->skipped, 1);
  // The close clears this flag along with handing over the reward, which is why the second close
  // below leaves the count at 1.
  EXPECT_FALSE(a.mediation->rewardState);
  EXPECT_EQ(a.rewards->rewardType, AdRewardManager::RewardType::SkipLevel) << "a completed view keeps the type";

  // A second close without a new reward, and an ad closed before its
  // countdown, grant nothing.
  a.mediation->HandleRewardedAdClosed();
  EXPECT_EQ(a.asker->skipped, 1);
  // The first ad has been used up by showing it, so the next one needs another full reload delay.
  a.Seconds(5.1);
  ASSERT_TRUE(a.FramesUntil([&] { return a.facade->HasRewardedVideo(); }));
  a.WatchRewarded(false);
  EXPECT_EQ(a.asker->skipped, 1);

  // A failed reward resets the type, unlike the completed view above, which keeps it.
  a.rewards->FaildReward();
  EXPECT_EQ(a.rewards->rewardType, AdRewardManager::RewardType::None);
}

TEST(MediationTest, TheDispatcherDoesWhatTheTypeSays) {
  Ads a;
  a.Frames(1);
  AdRewardManager& rm = *a.rewards;
  rm.levelFail = a.asker;
  // Both targets are the same Asker, so a call is counted whichever of the two the dispatcher
  // picks.
  rm.mainMenu = a.asker;
  for (auto t : {AdRewardManager::RewardType::None, AdRewardManager::RewardType::Revive}) {
    rm.rewardType = t;
    rm.RewardMananger(true);
  }
  // The sum of the three counters is zero only if neither type led to any call, since counters
  // never go down.
  EXPECT_EQ(a.asker->skipped + a.asker->starred + a.asker->failed, 0);
  rm.rewardType = AdRewardManager::RewardType::StarReward;
  rm.RewardMananger(true);
  EXPECT_EQ(a.asker->starred, 1);
  // The type is still StarReward here, so the refusal reaches the asker's failure method before
  // the type goes back to None.
  rm.RewardMananger(false);
  EXPECT_EQ(a.asker->failed, 1);
  EXPECT_EQ(rm.rewardType, AdRewardManager::RewardType::None);
}

TEST(MediationTest, ShowingAnInterstitialNeedsOneLoaded) {
  Ads a;
  a.Frames(1);
  // The facade and the mediation each check for a loaded ad and each write their own line, so both
  // are tried before anything is loaded.
  a.facade->ShowInterstitial();
  EXPECT_TRUE(a.Logged("Interstitial Not Loaded Yet"));
  EXPECT_EQ(a.presenter.shown, 0);
  a.mediation->ShowInterstitial();
  EXPECT_TRUE(a.Logged("GMA : checking Interstitial is ready or not"));
  EXPECT_TRUE(a.Logged("GMA : Interstitial is not ready yet"));
  a.LoadBoth();
  a.facade->ShowInterstitial();
  EXPECT_TRUE(a.Logged("GMA : Interstitial is ready and about to show"));
  EXPECT_EQ(a.presenter.shown, 1);
  a.presenter.held.closed();
  ASSERT_TRUE(a.FramesUntil([&] { return a.Logged("HandleInterstitialClosed event received"); }));
  EXPECT_TRUE(a.Logged("HandleInterstitialOpened event received"));
}

// Made without a rewarded id, so that only interstitials are counted. One frame stays well short
// of the reload delay, so both requests come from this test, and the second must release the ad of
// the first: 1 live ad, not 2.
TEST(MediationTest, TwoInterstitialRequestsLeaveOneLiveAd) {
  Ads a(false);
  a.Frames(1);
  a.mediation->RequestInterstitial();
  a.mediation->RequestInterstitial();
  EXPECT_EQ(a.network.liveAds(), 1);
}

TEST(MediationTest, ConsentAndAgeReachTheAdapters) {
  Ads a;
  a.Frames(1);
  a.mediation->Consent(false);
  a.mediation->RestrictAge(true);
  engine::AdapterSettings s = a.network.adapters().Snapshot();
  EXPECT_EQ(s.firstHasUserConsent, false);
  EXPECT_EQ(s.firstIsAgeRestrictedUser, true);
  EXPECT_EQ(s.secondGdprConsent, false);
  EXPECT_EQ(s.thirdConsent, false);
  // The fourth adapter takes its consent as text: false becomes "false" and "0", true becomes
  // "true" and "1".
  EXPECT_EQ(s.fourthConsent.at("gdpr_consent_available"), "false");
  EXPECT_EQ(s.fourthConsent.at("gdpr"), "0");
  a.mediation->Consent(true);
  // Taken again because `s` is a copy and doesn't follow the second Consent call.
  s = a.network.adapters().Snapshot();
  EXPECT_EQ(s.fourthConsent.at("gdpr_consent_available"), "true");
  EXPECT_EQ(s.fourthConsent.at("gdpr"), "1");
}

TEST(AdsManagerTest, TheFirstInstanceStaysAndBothAnnounceThemselves) {
  Ads a;
  a.Frames(1);
  AdsManager* first = AdsManager::AdsM.get();
  ASSERT_EQ(first, a.facade);
  auto& second = a.scene().CreateObject("Second Ads").AddComponent<AdsManager>();
  a.Frames(1);
  EXPECT_EQ(AdsManager::AdsM.get(), first);
  EXPECT_NE(&second, first);
  int lines = 0;
  // Contains would only tell that the line is there, not how often, so the log is walked from its
  // first kept entry to its end.
  for (uint64_t i = a.engine.log().begin(); i < a.engine.log().end(); ++i)
    if (a.engine.log().at(i)->text == "*** Ad Manager Instance Created") ++lines;
  EXPECT_EQ(lines, 2);
}

TEST(VideoAdsButtonTest, PressableExactlyWhileARewardedAdIsLoaded) {
  Ads a;
  engine::Button* button = nullptr;
  a.Frames(1);
  auto& canvas = engine::UiBuilder::CreateCanvas(a.scene(), "Canvas");
  button = &engine::UiBuilder::AddButton(canvas, "Watch", engine::RectLayout::Centered({200, 100}), "WATCH");
  button->gameObject().AddComponent<VideoAdsButton>();
  a.Frames(1);
  // The button is set during a frame, so each check in this test comes after at least one.
  EXPECT_FALSE(button->interactable());
  a.LoadBoth();
  a.Frames(1);
  EXPECT_TRUE(button->interactable());
  a.facade->ShowRewardedVideo();
  a.Frames(1);
  // The presenter still holds the ad open, but showing it has used it up, so the button must
  // already be off before the close.
  EXPECT_FALSE(button->interactable());
}

// There is no AdsManager in this scene, so the button's script has to get through its frames
// without one and leave the button off.
TEST(VideoAdsButtonTest, WithoutAFacadeTheButtonIsNeverPressable) {
  SceneFixture f;
  engine::Button* button = nullptr;
  f.StartScene([&](engine::Scene& s) {
    auto& canvas = engine::UiBuilder::CreateCanvas(s, "Canvas");
    button = &engine::UiBuilder::AddButton(canvas, "Watch", engine::RectLayout::Centered({200, 100}), "WATCH");
    button->gameObject().AddComponent<VideoAdsButton>();
  });
  f.Frames(3);
  EXPECT_FALSE(button->interactable());
}

}  // namespace
