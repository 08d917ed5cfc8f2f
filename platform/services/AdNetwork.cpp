#include "platform/services/AdNetwork.h"

#include "platform/services/AdObject.h"
#include "platform/services/AdPresenter.h"

namespace engine {

AdNetwork::AdNetwork(AdsConfig config, uint64_t seed, Timing timing)
    : config_(std::move(config)), timing_(timing), random_(seed), thread_([this] { Run(); }) {}

AdNetwork::~AdNetwork() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
  Post(config_.initSeconds, [done = std::move(done)] {
    if (done) done(InitializationStatus{});
  });
}

AdRequest AdNetwork::lastRequest() const {
  std::lock_guard lock(m_);
  return lastRequest_;
}

// A load in flight is voided by a newer load of the same object or by its
// destruction: only the latest request of a live object reports back.
void AdNetwork::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
  {
    std::lock_guard lock(m_);
    lastRequest_ = request;
  }
  ++loads_;
  slot->loaded = false;
  uint64_t generation = ++slot->generation;
  Post(config_.loadLatencySeconds, [this, slot, generation] {
    if (slot->generation != generation || slot->destroyed) return;
    std::string failure = config_.LoadFailure(slot->kind);
    if (failure.empty() && std::uniform_real_distribution<double>(0, 1)(random_) >= config_.fill)
      failure = "No fill";
    if (!failure.empty()) return Deliver(slot, AdEvent::FailedToLoad, {failure});
    slot->loaded = true;
    Deliver(slot, AdEvent::Loaded);
  });
}

// A shown ad no longer counts as loaded; its successor needs a new load.
void AdNetwork::Show(const std::shared_ptr<AdSlot>& slot) {
  if (slot->kind == AdKind::Banner) return;  // a banner shows where it was placed once loaded
  if (!slot->loaded.exchange(false)) {
    Post(0, [this, slot] { Deliver(slot, AdEvent::FailedToShow, {"The ad has not been loaded"}); });
    return;
  }
  if (!config_.showFailure.empty()) {
    Post(0, [this, slot] { Deliver(slot, AdEvent::FailedToShow, {config_.showFailure}); });
    return;
  }
  {
    std::lock_guard lock(slot->deliver);
    slot->showing = true;
  }
  Post(0, [this, slot] { Deliver(slot, AdEvent::Opening); });
  bool rewarded = slot->kind == AdKind::Rewarded;
  AdShowCallbacks callbacks;
  if (rewarded)
    callbacks.earned = [this, slot] {
      Post(0, [this, slot] {
        Deliver(slot, AdEvent::EarnedReward, {{}, config_.rewardAmount, config_.rewardType});
      });
    };
  callbacks.leftApplication = [this, slot] { Post(0, [this, slot] { Deliver(slot, AdEvent::LeftApplication); }); };
  callbacks.closed = [this, slot] { Post(0, [this, slot] { Deliver(slot, AdEvent::Closed); }); };
  if (!presenter_) {
    if (callbacks.earned) callbacks.earned();
    callbacks.closed();
    return;
  }
  AdShowing showing;
  showing.kind = slot->kind;
  showing.rewardCountdownSeconds = rewarded ? config_.rewardCountdownSeconds : 0;
  showing.autoCloseSeconds =
      rewarded ? config_.rewardCountdownSeconds + config_.watchTailSeconds : config_.interstitialSeconds;
  presenter_->Present(showing, std::move(callbacks));
}

// A show in progress runs to its end and reports its events even when its
// object was dropped or destroyed meanwhile: the player is watching it.
void AdNetwork::Deliver(const std::shared_ptr<AdSlot>& slot, AdEvent event, AdEventArgs args) {
  std::lock_guard lock(slot->deliver);
  if (slot->destroyed && !slot->showing) return;
  for (const AdHandler& h : slot->handlers[static_cast<int>(event)])
    if (h) h(args);
  if (event != AdEvent::Closed) return;
  slot->showing = false;
  if (slot->destroyed)
    for (auto& list : slot->handlers) list.clear();
}

void AdNetwork::Advance(double seconds) {
  std::unique_lock lock(m_);
  driven_ += seconds;
  auto settled = [&] { return stop_ || (!running_ && (tasks_.empty() || tasks_.top().due > driven_)); };
  // Most frames nothing falls due: the network's thread is left asleep
  // instead of being woken (a thread switch each frame) to find nothing.
  if (settled()) return;
  wake_.notify_all();
  idle_.wait(lock, settled);
}

double AdNetwork::Now() const {
  if (timing_ == Timing::Driven) return driven_;
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

void AdNetwork::Post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard lock(m_);
    tasks_.push(Task{Now() + delaySeconds, order_++, std::move(task)});
  }
  wake_.notify_all();
}

void AdNetwork::Run() {
  std::unique_lock lock(m_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // A copy: the queue may grow (and move its tasks) while we wait.
    double due = tasks_.top().due;
    double now = Now();
    if (due > now) {
      if (timing_ == Timing::Driven) wake_.wait(lock);
      else wake_.wait_for(lock, std::chrono::duration<double>(due - now));
      continue;
    }
    std::function<void()> run = std::move(const_cast<Task&>(tasks_.top()).run);
    tasks_.pop();
    running_ = true;
    lock.unlock();
    run();
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine
