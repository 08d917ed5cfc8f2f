#pragma once
// The scene list and scene changes. Loads by index may be asynchronous: the
// new scene is built one builder step per frame while progress runs from 0
// to 0.9, then replaces the current scene at the end of a frame. Loads by
// name, and plain loads by index, replace the scene at the end of the
// current frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"

namespace engine {

class Engine;
class Scene;

struct SceneDef {
  std::string name;
  // Built in order; an asynchronous load runs one step per frame.
  std::vector<std::function<void(Scene&)>> steps;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

// `co_await WaitFor(op)` resumes once the load is done.
inline WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
  return WaitUntil([op = std::move(op)] { return op->isDone(); });
}

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  int Add(SceneDef def);
  int count() const { return static_cast<int>(defs_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when unknown
  const std::string* NameOf(int index) const;

  Scene& active() const { return *active_; }
  Scene& persistent() const { return *persistent_; }

  // Builds and activates a scene at once; used to start the first scene.
  bool Start(int index);
  bool Load(int index);
  bool Load(std::string_view name);
  // Null (and an error line) for an index outside the list.
  std::shared_ptr<AsyncOperation> LoadAsync(int index);
  bool loading() const { return pending_ != nullptr; }

  // Called by the engine at the end of every frame.
  void EndOfFrame();

 private:
  struct Pending;
  std::unique_ptr<Scene> Create(int index);
  void Activate(std::unique_ptr<Scene> next);
  bool Queue(int index, bool async, std::shared_ptr<AsyncOperation> op);

  Engine& engine_;
  std::vector<SceneDef> defs_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
