/*
 * Owns a scene's root objects and builds, searches, walks and tears down the trees below them.
 * Objects created before the scene is live wait for MakeLive to refresh every root, while
 * Instantiate in a live scene refreshes its own copy once the builder has finished.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  return *roots_.back();
}

GameObject& Scene::Instantiate(const Template& t, GameObject* parent) {
  GameObject& obj = parent ? parent->CreateChild(t.name) : CreateObject(t.name);
  Ref<GameObject> ref(obj);
  obj.constructing_ = true;
  engine_.lists().HierarchyChanged();
  t.build(obj);
  obj.constructing_ = false;
  engine_.lists().HierarchyChanged();
  if (ref && obj.live()) obj.RefreshTree();
  return obj;
}

static GameObject* FindUnder(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
  // "A/B/C" splits into "A" and "B/C". Without a slash the position is npos, so the head is the
  // whole path and the rest is empty.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Several roots may share a name: the first one whose subtree holds the rest wins.
  for (const auto& r : roots) {
    if (r->name() != head) continue;
    if (rest.empty()) return r.get();
    if (GameObject* hit = r->FindChild(rest)) return hit;
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  return FindUnder(roots_, path);
}

static bool Visit(GameObject& o, const std::function<bool(GameObject&)>& fn, bool activeOnly) {
  // True means "carry on", so the inactive subtree is skipped but its siblings are still visited.
  if (activeOnly && !o.activeSelf()) return true;
  if (!fn(o)) return false;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (!Visit(*o.child(i), fn, activeOnly)) return false;
  return true;
}

bool Scene::ForEach(const std::function<bool(GameObject&)>& fn) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!Visit(*roots_[i], fn, false)) return false;
  return true;
}

bool Scene::ForEachActive(const std::function<bool(GameObject&)>& fn) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!Visit(*roots_[i], fn, true)) return false;
  return true;
}

void Scene::MakeLive() {
  // Set before the refresh, so code that runs while objects wake sees a live scene.
  live_ = true;
  engine_.lists().HierarchyChanged();
  // An index with a fresh size, not an iterator: a root added during the refresh may reallocate
  // the vector, and it is still reached.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshTree();
}

// Works from the last root to the first, and ends only because DestroyImmediate takes the root out
// of roots_.
void Scene::DestroyAll() {
  while (!roots_.empty()) engine_.DestroyImmediate(roots_.back().get());
}

}  // namespace engine
