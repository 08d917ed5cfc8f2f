// The local ads network: its config file, loads with fill and failures,
// events delivered on the network's own thread, shows through a presenter,
// and no event after an ad is destroyed.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdObject.h"
#include "platform/services/AdPresenter.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Events of one ad as "Loaded", "FailedToLoad:No fill", "EarnedReward:10 Star".
struct Recorder {
  // Guards events and threads, which the handlers fill on the network's thread while the test
  // thread waits and reads.
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> events;
  // Runs parallel to events: threads[i] is the thread that delivered events[i].
  std::vector<std::thread::id> threads;

  void Subscribe(AdObject& ad) {
    // Indexed by the value of AdEvent, so the order must follow the enum and there must be
    // kAdEventCount names.
    const char* names[] = {"Loaded", "FailedToLoad", "Opening", "FailedToShow", "EarnedReward", "Closed", "LeftApplication"};
    for (int e = 0; e < kAdEventCount; ++e)
      ad.On(static_cast<AdEvent>(e), [this, name = std::string(names[e])](const AdEventArgs& a) {
        std::string line = name;
        if (!a.message.empty()) line += ":" + a.message;
        // The cast drops the fraction: 10.0 becomes "10", and 2.5 would become "2".
        if (!a.rewardType.empty()) line += ":" + std::to_string(static_cast<int>(a.amount)) + " " + a.rewardType;
        std::lock_guard lock(m);
        events.push_back(line);
        threads.push_back(std::this_thread::get_id());
        cv.notify_all();
      });
  }
  // Here n is the total since the recorder was made, not the number of new events. It returns at
  // once if that many are already there, and false when the limit runs out.
  bool WaitFor(size_t n, std::chrono::milliseconds limit = 2000ms) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, limit, [&] { return events.size() >= n; });
  }
  // Returns a copy taken under the lock, so the caller can compare it while more events arrive.
  std::vector<std::string> Events() {
    std::lock_guard lock(m);
    return events;
  }
};

// Calls back at once, as a player who watches (or closes early) would.
struct InstantPresenter : AdPresenter {
  bool watchToTheEnd = true;
  int shown = 0;
  AdShowing last;
  void Present(const AdShowing& s, AdShowCallbacks cb) override {
    ++shown;
    last = s;
    // The reward goes out before the close, the order in which the tests expect the events; an
    // early close skips the reward but still reports closed.
    if (watchToTheEnd && cb.earned) cb.earned();
    cb.closed();
  }
};

// No initialisation delay and 5 ms a load keep the tests quick. A test that needs a load to stay
// in flight raises the latency itself.
AdsConfig Fast() {
  AdsConfig c;
  c.initSeconds = 0;
  c.loadLatencySeconds = 0.005;
  return c;
}

TEST(AdsConfigTest, ReadsEveryValueAndKeepsDefaultsForBadOnes) {
  Log log;
  AdsConfig c = AdsConfig::Parse(R"({"fill": 0.5, "loadLatencySeconds": 2,
    "loadFailure": {"interstitial": "Network error"}, "showFailure": "Expired",
    "reward": {"amount": 2.5, "type": "Coins"}, "rewardCountdownSeconds": 3, "interstitialSeconds": 1})",
                                 "ads.json", log);
  EXPECT_DOUBLE_EQ(c.fill, 0.5);
  EXPECT_DOUBLE_EQ(c.loadLatencySeconds, 2);
  EXPECT_EQ(c.LoadFailure(AdKind::Interstitial), "Network error");
  // Only the interstitial failure is set in the text; an empty string means no forced failure.
  EXPECT_EQ(c.LoadFailure(AdKind::Rewarded), "");
  EXPECT_EQ(c.showFailure, "Expired");
  EXPECT_DOUBLE_EQ(c.rewardAmount, 2.5);
  EXPECT_EQ(c.rewardType, "Coins");
  EXPECT_FLOAT_EQ(c.rewardCountdownSeconds, 3);
  EXPECT_FLOAT_EQ(c.interstitialSeconds, 1);
  // Nothing was logged, so a good file is read without a word.
  EXPECT_EQ(log.end(), 0u);

  // The logged text is a fragment. In the second row fill stands on the second line, hence
  // "ads.json:2"; the last row does not parse at all, so only its position is checked.
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {R"({"fill": 1.5})", "ads.json:1: \"fill\" must be a number from 0 to 1"},
      {"{\n\"fill\": \"all\"}", "ads.json:2: \"fill\" must be a number"},
      {R"({"loadLatencySeconds": -1})", "\"loadLatencySeconds\" must be a number from 0"},
      {R"({"loadFailure": "yes"})", "\"loadFailure\" must be an object"},
      {R"({"reward": {"type": 3}})", "\"type\" must be a text"},
      {R"([1, 2])", "the file must hold one object"},
      {"{\"fill\": 0.5,}", "ads.json:1:"},
  };
  for (const Case& k : cases) {
    Log l;
    AdsConfig d = AdsConfig::Parse(k.text, "ads.json", l);
    EXPECT_TRUE(l.Contains(k.logged)) << k.text;
    // In the last row fill was readable before the syntax error, yet it stays at 1 and not 0.5: a
    // file that does not parse changes no setting checked here.
    EXPECT_DOUBLE_EQ(d.fill, 1) << k.text;
    EXPECT_EQ(d.rewardType, "Star") << k.text;
  }
}

TEST(AdsConfigTest, AMissingFileGivesTheDefaultsQuietly) {
  Log log;
  AdsConfig c = AdsConfig::Load("/nonexistent/ads.json", log);
  EXPECT_DOUBLE_EQ(c.fill, 1);
  EXPECT_EQ(log.end(), 0u);
}

TEST(AdNetworkTest, InitialisationAndEventsComeOnTheNetworksThread) {
  AdNetwork net(Fast(), 1);
  std::mutex m;
  std::condition_variable cv;
  std::thread::id initThread;
  bool done = false;
  net.Initialize([&](const InitializationStatus&) {
    // The thread id is stored under the lock before done is set, so the waiting test sees it once
    // the wait succeeds.
    std::lock_guard lock(m);
    initThread = std::this_thread::get_id();
    done = true;
    cv.notify_all();
  });
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 2s, [&] { return done; }));
  }
  EXPECT_NE(initThread, std::this_thread::get_id());

  RewardedAd ad(net, "unit");
  Recorder rec;
  rec.Subscribe(ad);
  EXPECT_FALSE(ad.IsLoaded());
  ad.LoadAd({});
  ASSERT_TRUE(rec.WaitFor(1));
  EXPECT_EQ(rec.Events(), std::vector<std::string>{"Loaded"});
  EXPECT_TRUE(ad.IsLoaded());
  // Ad events come on the same thread as the initialisation callback.
  EXPECT_EQ(rec.threads[0], initThread);
}

TEST(AdNetworkTest, FillAndForcedFailuresDecideTheLoad) {
  // A fill of 1 or 0 leaves nothing to chance, so the outcome is fixed. The third row shows that a
  // forced failure beats a full fill.
  struct Case {
    double fill;
    std::string failure;
    std::string expected;
  } cases[] = {{1, "", "Loaded"}, {0, "", "FailedToLoad:No fill"}, {1, "Network error", "FailedToLoad:Network error"}};
  for (const Case& k : cases) {
    AdsConfig c = Fast();
    c.fill = k.fill;
    c.interstitialLoadFailure = k.failure;
    AdNetwork net(c, 7);
    InterstitialAd ad(net, "unit");
    Recorder rec;
    rec.Subscribe(ad);
    ad.LoadAd({});
    ASSERT_TRUE(rec.WaitFor(1)) << k.expected;
    EXPECT_EQ(rec.Events()[0], k.expected);
    EXPECT_EQ(ad.IsLoaded(), k.expected == "Loaded");
  }
}

TEST(AdNetworkTest, ANewerLoadOrADestroyVoidsTheOneInFlight) {
  AdsConfig c = Fast();
  // At 50 ms the first load is still in flight when the second LoadAd or the Destroy comes.
  c.loadLatencySeconds = 0.05;
  AdNetwork net(c, 1);
  InterstitialAd twice(net, "a");
  Recorder rec;
  rec.Subscribe(twice);
  twice.LoadAd({});
  twice.LoadAd({});
  ASSERT_TRUE(rec.WaitFor(1));
  // Twice the latency, enough for an event of the voided load to turn up if it were still coming.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(rec.Events().size(), 1u);

  Recorder none;
  {
    RewardedAd gone(net, "b");
    none.Subscribe(gone);
    gone.LoadAd({});
    gone.Destroy();
    EXPECT_FALSE(gone.IsLoaded());
  }
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(none.Events().empty());
  // Only the ad named twice is left; the destroyed one no longer counts.
  EXPECT_EQ(net.liveAds(), 1);
}

TEST(AdNetworkTest, AShowReportsOpeningRewardAndCloseInOrder) {
  AdNetwork net(Fast(), 1);
  InstantPresenter presenter;
  net.SetPresenter(&presenter);
  for (bool toTheEnd : {true, false}) {
    presenter.watchToTheEnd = toTheEnd;
    RewardedAd ad(net, "unit");
    Recorder rec;
    rec.Subscribe(ad);
    ad.LoadAd({});
    ASSERT_TRUE(rec.WaitFor(1));
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "a shown ad is used up";
    std::vector<std::string> want = toTheEnd ? std::vector<std::string>{"Loaded", "Opening", "EarnedReward:10 Star", "Closed"}
                                             : std::vector<std::string>{"Loaded", "Opening", "Closed"};
    // Three or four events, depending on whether the reward was earned; the comparison then checks
    // their order too.
    ASSERT_TRUE(rec.WaitFor(want.size()));
    EXPECT_EQ(rec.Events(), want);
  }
  // Fast does not touch the countdown, so the presenter is handed the default of 5 seconds.
  EXPECT_EQ(presenter.last.kind, AdKind::Rewarded);
  EXPECT_FLOAT_EQ(presenter.last.rewardCountdownSeconds, 5);
}

// The player is watching: dropping or destroying the object meanwhile does
// not cut the show's events short, and after Closed nothing more comes.
TEST(AdNetworkTest, AShowInProgressOutlivesItsObject) {
  // Keeps the callbacks instead of calling them, so the test decides when the player finishes,
  // which is after the ad object has gone.
  struct Held : AdPresenter {
    AdShowCallbacks cb;
    void Present(const AdShowing&, AdShowCallbacks c) override { cb = std::move(c); }
  } presenter;
  AdNetwork net(Fast(), 1);
  net.SetPresenter(&presenter);
  Recorder rec;
  {
    RewardedAd ad(net, "unit");
    rec.Subscribe(ad);
    ad.LoadAd({});
    ASSERT_TRUE(rec.WaitFor(1));
    ad.Show();
  }
  // The ad has left its scope, and the stored callbacks are the test's only link to the show.
  presenter.cb.earned();
  presenter.cb.closed();
  ASSERT_TRUE(rec.WaitFor(4));
  EXPECT_EQ(rec.Events(), (std::vector<std::string>{"Loaded", "Opening", "EarnedReward:10 Star", "Closed"}));
  presenter.cb.closed();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(rec.Events().size(), 4u);
  EXPECT_EQ(net.liveAds(), 0);
}

// A driven network delivers what fell due before Advance returns.
TEST(AdNetworkTest, ADrivenNetworkDeliversWhenTheGameAdvances) {
  AdsConfig c = Fast();
  c.loadLatencySeconds = 1;
  AdNetwork net(c, 1, AdNetwork::Timing::Driven);
  InterstitialAd ad(net, "unit");
  Recorder rec;
  rec.Subscribe(ad);
  ad.LoadAd({});
  net.Advance(0.5);
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(rec.Events().empty());
  // 0.5 + 0.5 just reaches the latency of 1, so a load due exactly now must be delivered. The
  // events are read with no wait, because they must be there when Advance returns.
  net.Advance(0.5);
  EXPECT_EQ(rec.Events(), std::vector<std::string>{"Loaded"});
}

TEST(AdNetworkTest, ShowingWhatIsNotLoadedOrAFailingShowReportsFailedToShow) {
  AdsConfig c = Fast();
  c.showFailure = "Expired";
  AdNetwork net(c, 1);
  InstantPresenter presenter;
  net.SetPresenter(&presenter);
  RewardedAd ad(net, "unit");
  Recorder rec;
  rec.Subscribe(ad);
  // Nothing is loaded yet, so this reports the missing load and not the forced "Expired", which is
  // left for the second show.
  ad.Show();
  ASSERT_TRUE(rec.WaitFor(1));
  ad.LoadAd({});
  ASSERT_TRUE(rec.WaitFor(2));
  ad.Show();
  ASSERT_TRUE(rec.WaitFor(3));
  EXPECT_EQ(rec.Events(),
            (std::vector<std::string>{"FailedToShow:The ad has not been loaded", "Loaded", "FailedToShow:Expired"}));
  // Neither failed show may reach the presenter.
  EXPECT_EQ(presenter.shown, 0);
}

// Many ads loading, showing and being destroyed from the main thread while
// the network delivers: run under ThreadSanitizer (CMakePresets "tsan").
TEST(AdNetworkTest, ChurnWhileTheNetworkDelivers) {
  AdsConfig c = Fast();
  // Loads fall due at once and about half of them find no fill, so both outcomes mix with the
  // destruction of ads.
  c.loadLatencySeconds = 0;
  c.fill = 0.5;
  AdNetwork net(c, 3);
  InstantPresenter presenter;
  net.SetPresenter(&presenter);
  // Atomic because the handlers count on the network's thread while this one reads.
  std::atomic<int> events{0};
  for (int round = 0; round < 200; ++round) {
    RewardedAd ad(net, "unit");
    for (int e = 0; e < kAdEventCount; ++e) ad.On(static_cast<AdEvent>(e), [&](const AdEventArgs&) { ++events; });
    ad.LoadAd({});
    // Only every third round gives the load time to finish; in the others the ad may go away with
    // its load still pending.
    if (round % 3 == 0) std::this_thread::sleep_for(1ms);
    if (ad.IsLoaded()) ad.Show();
    net.adapters().SetThirdConsent(round % 2 == 0);
  }
  EXPECT_EQ(net.liveAds(), 0);
  // The exact count depends on timing, so only its being above zero can be checked.
  EXPECT_GT(events.load(), 0);
}

}  // namespace
