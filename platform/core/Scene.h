#pragma once
// One scene's objects. A scene under construction is not live: its builder
// creates objects and components without lifecycle calls, and everything is
// awakened in hierarchy order when the scene becomes the active one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Engine;
struct Template;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }

  GameObject& CreateObject(std::string name);
  // Builds a copy of the template as a new root (or under `parent`), then
  // runs its Awake/OnEnable calls if this scene is live.
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // "Root/Child/Leaf": the first match in hierarchy order, active or not.
  GameObject* FindPath(std::string_view path) const;
  // Visits every object in hierarchy order (pre-order), active or not; stop
  // by returning false.
  bool ForEach(const std::function<bool(GameObject&)>& fn) const;
  // The same over active objects only: an inactive object's subtree is
  // skipped whole, so lookups never walk a disabled level's hierarchy.
  bool ForEachActive(const std::function<bool(GameObject&)>& fn) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  void MakeLive();  // awakens every root in order
  void DestroyAll();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
