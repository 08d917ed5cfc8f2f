/*
 * Keeps the scene list and replaces the active scene. Load and LoadAsync only file a request
 * through Queue; EndOfFrame later builds the new scene in staging and hands it to Activate. Start
 * skips the queue and does both at once. There is one pending request at most, and the newest
 * wins.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

// staging stays null until the first EndOfFrame after the request, and step is the next builder
// step to run. built is set in the frame that runs the last step, so an asynchronous load
// activates in a later frame.
struct SceneManager::Pending {
  int index;
  bool async;
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<Scene> staging;
  size_t step = 0;
  bool built = false;
};

// Both initial scenes use index -1, which is outside the list. The unnamed one lets active() be
// dereferenced before Start has run.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>(engine, "", -1)) {
  persistent_->live_ = true;
  active_->live_ = true;
}

SceneManager::~SceneManager() {
  // The surviving area goes last: objects of the active scene may still look
  // at it while they shut down.
  pending_.reset();
  active_.reset();
  persistent_.reset();
}

int SceneManager::Add(SceneDef def) {
  defs_.push_back(std::move(def));
  return count() - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string* SceneManager::NameOf(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &defs_[static_cast<size_t>(index)].name;
}

// The index must already have been checked, as Start and Queue do through NameOf. Systems hear of
// the scene while it is still empty, before its first builder step.
std::unique_ptr<Scene> SceneManager::Create(int index) {
  auto s = std::make_unique<Scene>(engine_, defs_[static_cast<size_t>(index)].name, index);
  for (EngineSystem* sys : engine_.systems()) sys->OnSceneCreated(*s);
  return s;
}

bool SceneManager::Start(int index) {
  if (!NameOf(index)) {
    engine_.log().Error("Scene with build index " + std::to_string(index) + " is not in the scene list");
    return false;
  }
  auto s = Create(index);
  for (auto& step : defs_[static_cast<size_t>(index)].steps) step(*s);
  Activate(std::move(s));
  return true;
}

bool SceneManager::Queue(int index, bool async, std::shared_ptr<AsyncOperation> op) {
  if (!NameOf(index)) {
    engine_.log().Error("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded because it is not in the scene list");
    return false;
  }
  if (pending_)
    engine_.log().Info("Scene load of '" + *NameOf(pending_->index) + "' replaced by '" +
                       *NameOf(index) + "'");
  pending_ = std::make_unique<Pending>(Pending{index, async, std::move(op), nullptr});
  return true;
}

bool SceneManager::Load(int index) { return Queue(index, false, std::make_shared<AsyncOperation>()); }

bool SceneManager::Load(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    engine_.log().Error("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not in the scene list");
    return false;
  }
  return Load(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Queue(index, true, op)) return nullptr;
  return op;
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  Pending& p = *pending_;
  const auto& steps = defs_[static_cast<size_t>(p.index)].steps;
  if (!p.staging) p.staging = Create(p.index);
  if (!p.async) {
    for (; p.step < steps.size(); ++p.step) steps[p.step](*p.staging);
  } else if (!p.built) {
    // One builder step per frame; the frame that finishes the build leaves
    // progress at 0.9 for at least one frame before activation.
    if (p.step < steps.size()) steps[p.step++](*p.staging);
    // Three steps give 0.3, 0.6 and 0.9. An empty step list counts as one to avoid dividing by
    // zero, and the branch below then sets 0.9.
    float total = static_cast<float>(std::max<size_t>(steps.size(), 1));
    p.op->progress_ = 0.9f * static_cast<float>(p.step) / total;
    if (p.step >= steps.size()) {
      p.op->progress_ = 0.9f;
      p.built = true;
    }
    return;
  }
  // The request leaves pending_ before the switch, so a Load called by objects shutting down or
  // waking files a new request that survives this one.
  auto done = std::move(pending_);
  Activate(std::move(done->staging));
  done->op->progress_ = 1;
  done->op->done_ = true;
}

// The new scene becomes active_ before the old objects are destroyed, so active() called during
// their shutdown already returns it, though it is not live yet.
void SceneManager::Activate(std::unique_ptr<Scene> next) {
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(next);
  if (old) {
    old->DestroyAll();
    // Systems are told once the old objects are gone but while the Scene itself still exists.
    for (EngineSystem* sys : engine_.systems()) sys->OnSceneDestroyed(*old);
    old.reset();
  }
  // The clocks restart before MakeLive, so waking objects read zero time since the load.
  engine_.time().timeSinceLevelLoad = 0;
  engine_.RestartFixedClock();
  active_->MakeLive();
}

}  // namespace engine
