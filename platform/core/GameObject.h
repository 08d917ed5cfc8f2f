#pragma once
// A named, tagged node of a scene with a transform, ordered children and
// components. Objects own their children and components; the scene owns the
// roots. Active in the hierarchy when it and all its parents are active.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourSteps.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  GameObject* parent() const { return parent_; }
  GameObject& root();
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // First child (in order) with this name; a path "a/b" descends.
  GameObject* FindChild(std::string_view path) const;
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t i);
  // Moves this object under `p` (null: to the scene root). With
  // worldPositionStays the world pose is kept, else the local one.
  void SetParent(GameObject* p, bool worldPositionStays = true);
  GameObject& CreateChild(std::string childName);

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.Behaviour::AdoptSteps(StepsOf<T>());
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Depth first, this object first; inactive objects only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every behaviour of this object that publishes it;
  // returns how many did.
  int SendMessage(std::string_view op, const OpArg& arg = {});

  // True while a template is being built into this subtree: no lifecycle
  // calls are made until the build is complete.
  bool underConstruction() const;
  // Lifecycle calls happen only when this is true.
  bool live() const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Behaviour;
  void Attach(std::unique_ptr<Component> c);
  // Re-evaluates every behaviour in the subtree after an activation change.
  void RefreshTree();
  // Tells the engine's caches keyed by the hierarchy version to look again.
  void HierarchyChanged() const;
  std::vector<std::unique_ptr<GameObject>>& siblings();
  void SetSceneRecursive(Scene* s);

  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool constructing_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
