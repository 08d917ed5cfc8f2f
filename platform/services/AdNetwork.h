#pragma once
// The ads network the game's mediation talks to, shaped like a mobile ads
// SDK: initialise with a completion callback, create banner, interstitial
// and rewarded objects (AdObject.h), consent settings of its four adapters.
// Fill, latency and failures come from AdsConfig; a shown ad goes to the
// presenter (the overlay in the window, watched by itself in headless runs).
//
// Time: latencies run on wall-clock time, or, for a network driven by the
// game (Timing::Driven), on the seconds the game hands it with Advance, so
// a headless run that plays faster than real time sees the same ads.
//
// Threads: the network runs its own thread. Initialisation callbacks and
// every ad event are delivered there, never on the main loop, as a real SDK
// may do. Everything else is called from the main loop.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "platform/services/AdTypes.h"
#include "platform/services/AdsConfig.h"
#include "platform/services/MediationAdapters.h"

namespace engine {

class AdPresenter;

// What the network and an ad object share. The network's thread holds it
// while an event is in flight, so it outlives a destroyed AdObject.
struct AdSlot {
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  std::mutex deliver;  // held while handlers run and while they change
  std::vector<AdHandler> handlers[kAdEventCount];
  std::atomic<bool> loaded{false};
  std::atomic<bool> destroyed{false};
  bool showing = false;  // from the show until Closed is delivered; under `deliver`
  std::atomic<uint64_t> generation{0};  // a newer load or a destroy voids a pending load
};

struct InitializationStatus {
  bool ready = true;
};

class AdNetwork {
 public:
  enum class Timing { WallClock, Driven };
  AdNetwork(AdsConfig config, uint64_t seed, Timing timing = Timing::WallClock);
  ~AdNetwork();  // stops the thread; pending events are dropped
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // `done` runs on the network's thread once initialisation completes.
  void Initialize(std::function<void(const InitializationStatus&)> done);
  // Pauses the app while a full-screen ad covers it; only iOS honours it, so
  // here it is only remembered.
  void SetiOSAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
  bool iOSAppPauseOnBackground() const { return pauseOnBackground_; }
  MediationAdapters& adapters() { return adapters_; }
  // Not owned; null shows every ad as watched at once. Main loop only.
  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  const AdsConfig& config() const { return config_; }
  // Driven timing: the game's seconds since the last call. Returns once the
  // network's thread has delivered every event due by then, so a game sees
  // each event in the frame after it fell due, however fast it runs.
  void Advance(double seconds);

  // For tests and the runner: loads requested so far, and the last request.
  int loadsRequested() const { return loads_.load(); }
  AdRequest lastRequest() const;
  int liveAds() const { return live_.load(); }

 private:
  friend class AdObject;
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request);
  void Show(const std::shared_ptr<AdSlot>& slot);
  void Deliver(const std::shared_ptr<AdSlot>& slot, AdEvent event, AdEventArgs args = {});
  void Post(double delaySeconds, std::function<void()> task);
  void Run();

  using Clock = std::chrono::steady_clock;
  double Now() const;  // seconds on the network's clock; under m_
  struct Task {
    double due;
    uint64_t order;
    std::function<void()> run;
    bool operator>(const Task& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  const AdsConfig config_;
  const Timing timing_;
  const Clock::time_point start_ = Clock::now();
  double driven_ = 0;  // Driven timing: seconds advanced so far; under m_
  MediationAdapters adapters_;
  AdPresenter* presenter_ = nullptr;
  bool pauseOnBackground_ = false;
  std::atomic<int> loads_{0};
  std::atomic<int> live_{0};  // ad objects created and not yet destroyed

  std::mt19937_64 random_;  // the network's thread only
  mutable std::mutex m_;    // guards the queue, stop_ and lastRequest_
  std::condition_variable wake_;
  std::condition_variable idle_;  // a task finished
  bool running_ = false;          // a task is running; under m_
  std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks_;
  uint64_t order_ = 0;
  bool stop_ = false;
  AdRequest lastRequest_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
