/*
 * Runs each frame as a fixed sequence over the behaviour lists, the scheduler, the registered
 * systems and the scenes, and carries out the creation, lookup, moving and removal of objects.
 * Destroy only queues a reference and a due time; Tick drains that queue after rendering. The
 * immediate forms do the real work: they run teardown first, then free the memory and tell the
 * lists that the hierarchy changed.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  log_.SetFrameSource(&time_.frameCount);
}

Engine::~Engine() { scenes_.reset(); }

void Engine::Tick(float realSeconds) {
  // A long stall counts as at most kMaxFrameTime and a negative time as zero, which bounds how
  // many fixed steps one frame can owe.
  float real = std::clamp(realSeconds, 0.f, Time::kMaxFrameTime);
  time_.frameCount++;
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.unscaledTime += real;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;

  lists_.RunStarts();

  // Scaled time owed to physics; a small tolerance keeps 50 Hz steps in step
  // with frame times that are not exact multiples of 0.02 s.
  fixedOwed_ += time_.deltaTime;
  // With a step of 0.02 and 0.05 s owed, two steps run and 0.01 s carries over. The tolerance may
  // leave the debt a hair below zero, which the next frame evens out. A step of zero or less skips
  // the loop, which would otherwise never end.
  const double step = time_.fixedDeltaTime;
  while (step > 0 && fixedOwed_ + 1e-9 >= step) {
    fixedOwed_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    lists_.RunFixedUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    scheduler_.ResumeFixed();
  }

  lists_.RunUpdate();
  scheduler_.RunInvokes();
  scheduler_.ResumeFrame();
  lists_.RunLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  scheduler_.ResumeEndOfFrame();
  RunDeferredDestroys();
  scenes_->EndOfFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd();
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
  const Template* t = resources_.FindTemplate(templateName);
  if (!t) {
    log_.Error("The object you want to instantiate is null: no template named '" +
               std::string(templateName) + "'");
    return nullptr;
  }
  return &Instantiate(*t, parent);
}

GameObject& Engine::Instantiate(const Template& t, GameObject* parent) {
  // A copy joins its parent's scene, which need not be the active one.
  Scene& s = parent ? parent->scene() : scenes_->active();
  return s.Instantiate(t, parent);
}

void Engine::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj) return;
  destroys_.push_back({obj, nullptr, time_.time + std::max(0.f, delaySeconds)});
}

void Engine::Destroy(Component* c, float delaySeconds) {
  if (!c) return;
  destroys_.push_back({nullptr, c, time_.time + std::max(0.f, delaySeconds)});
}

void Engine::RunDeferredDestroys() {
  if (destroys_.empty()) return;
  // Due entries leave the queue before any is destroyed, since teardown may call Destroy and grow
  // destroys_. Such new entries wait for the next frame's pass.
  std::vector<DeferredDestroy> due;
  std::erase_if(destroys_, [&](DeferredDestroy& d) {
    if (d.due > time_.time) return false;
    due.push_back(std::move(d));
    return true;
  });
  for (auto& d : due) {
    // The reference is read only now: an earlier entry may have destroyed this object already, as
    // its parent or as a duplicate request.
    if (GameObject* o = d.obj.get()) DestroyImmediate(o);
    else if (Component* c = d.comp.get()) DestroyImmediate(c);
  }
}

void Engine::DestroyImmediate(Component* c) {
  if (!c) return;
  GameObject& owner = c->gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(c)) b->Teardown();
  auto& comps = owner.components_;
  // Searched after Teardown, which may itself have changed the component list.
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& u) { return u.get() == c; });
  if (it != comps.end()) comps.erase(it);
  lists_.HierarchyChanged();
}

void Engine::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  // Teardown runs behaviour code that could destroy this very object, so ref is tested again after
  // each stage before obj is touched.
  Ref<GameObject> ref(obj);
  // Children first, last to first, so OnDestroy of a parent still finds its
  // object whole but its children already gone, as scene teardown expects.
  while (ref && !obj->children_.empty()) DestroyImmediate(obj->children_.back().get());
  if (!ref) return;
  scheduler_.StopAllOn(*obj);
  // Teardown may also remove components, so the index is checked against the current size. Nothing
  // is freed until every behaviour has been torn down.
  for (size_t i = obj->components_.size(); ref && i-- > 0;) {
    if (i >= obj->components_.size()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(obj->components_[i].get())) b->Teardown();
  }
  if (!ref) return;
  obj->components_.clear();
  lists_.HierarchyChanged();
  auto& sib = obj->siblings();
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == obj; });
  if (it != sib.end()) {
    // Taken out of the list before it dies, so the destructor runs when the sibling list is
    // already consistent.
    std::unique_ptr<GameObject> dying = std::move(*it);
    sib.erase(it);
  }
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
  GameObject& root = obj.root();
  Scene& from = root.scene();
  Scene& to = scenes_->persistent();
  if (&from == &to) return;
  auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](auto& u) { return u.get() == &root; });
  if (it == from.roots_.end()) return;
  // Only ownership changes lists; the object keeps its address, so pointers to it stay valid.
  std::unique_ptr<GameObject> moving = std::move(*it);
  from.roots_.erase(it);
  moving->SetSceneRecursive(&to);
  lists_.HierarchyChanged();
  to.roots_.push_back(std::move(moving));
}

bool Engine::ForEachObject(const std::function<bool(GameObject&)>& fn) const {
  // A false from fn ends the walk and, through &&, skips the persistent scene. The single-result
  // lookups rely on this to keep their first match.
  return scenes_->active().ForEach(fn) && scenes_->persistent().ForEach(fn);
}

bool Engine::ForEachActiveObject(const std::function<bool(GameObject&)>& fn) const {
  return scenes_->active().ForEachActive(fn) && scenes_->persistent().ForEachActive(fn);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachActiveObject([&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return true;
  });
  return out;
}

GameObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    // FindPath also returns inactive objects, so the active check is made here.
    GameObject* o = FindPath(name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* Engine::FindPath(std::string_view path) const {
  if (GameObject* o = scenes_->active().FindPath(path)) return o;
  return scenes_->persistent().FindPath(path);
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

}  // namespace engine
