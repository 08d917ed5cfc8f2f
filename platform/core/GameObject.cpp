/*
 * Implements the tree of scene objects: activation, path lookup, reparenting and component
 * attachment. Ownership sits in the sibling lists, either a parent's children or the scene's
 * roots, while parent_ is a plain back pointer that must agree with the list holding the object.
 * Activation changes, reparenting and attachment notify the engine's lists first, then refresh
 * behaviours, but only while the object is live.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Children and components are torn down by Engine::DestroyImmediate (with
// callbacks) before this runs; what is left here is plain memory.
GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

bool GameObject::underConstruction() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->constructing_) return true;
  return false;
}

bool GameObject::live() const { return scene_->live() && !underConstruction(); }

// Compares only the object's own flag, so under an inactive parent the flag still changes while
// activeInHierarchy() stays false.
void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  engine().lists().ActivationChanged();
  if (live()) RefreshTree();
}

void GameObject::RefreshTree() {
  // A callback may destroy this object, so the reference is tested after each one before members
  // are touched again.
  Ref<GameObject> self(this);
  if (!activeInHierarchy()) engine().scheduler().StopAllOn(*this);
  // Index loops: callbacks may add or remove components and children.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->Refresh();
    if (!self) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshTree();
    if (!self) return;
  }
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// An empty path returns this object. For "a/b" the first pass looks for "a" and leaves "b". There
// is no backtracking: if the first "a" lacks "b", a second "a" is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& c : cur->children_)
      if (c->name_ == head) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

size_t GameObject::siblingIndex() const {
  auto& sib = const_cast<GameObject*>(this)->siblings();
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t i) {
  auto& sib = siblings();
  size_t from = siblingIndex();
  // The index counts positions after removal: in [A, B, C], moving A to 2 gives [B, C, A]. Larger
  // values are clamped to the last place.
  i = std::min(i, sib.size() - 1);
  auto me = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<long>(from));
  sib.insert(sib.begin() + static_cast<long>(i), std::move(me));
}

void GameObject::HierarchyChanged() const { engine().lists().HierarchyChanged(); }

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // The world pose and active state must be read before the move, since both depend on the old
  // parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool wasActive = activeInHierarchy();

  // siblings() follows parent_, so the old list has to be fetched before parent_ is reassigned.
  auto& from = siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == this; });
  std::unique_ptr<GameObject> me = std::move(*it);
  from.erase(it);
  parent_ = p;
  if (p) {
    if (p->scene_ != scene_) SetSceneRecursive(p->scene_);
    p->children_.push_back(std::move(me));
  } else {
    // With no new parent the object becomes a root of the scene it is already in.
    scene_->roots_.push_back(std::move(me));
  }
  HierarchyChanged();
  transform_.ParentChanged();
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  // Moving between two active parents leaves the state unchanged, so no behaviour is refreshed.
  if (wasActive != activeInHierarchy() && live()) RefreshTree();
}

GameObject& GameObject::CreateChild(std::string childName) {
  auto c = std::make_unique<GameObject>(*scene_, std::move(childName));
  c->parent_ = this;
  GameObject& ref = *c;
  children_.push_back(std::move(c));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner is set before Refresh(), whose callbacks may need it.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  HierarchyChanged();
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && live()) b->Refresh();
}

// Counts only calls that return Ok, and stops early if an operation destroys this object.
int GameObject::SendMessage(std::string_view op, const OpArg& arg) {
  int n = 0;
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size() && self; ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()))
      if (b->Call(op, arg) == CallResult::Ok) ++n;
  return n;
}

}  // namespace engine
