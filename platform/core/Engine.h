#pragma once
// The engine: owns time, log, scheduler, resources, services and scenes, and
// runs one frame per Tick. Behaviours reach it through their object's scene;
// there is no global instance, so tests may run several engines side by side.
//
// One frame, in order:
//   1. pending Starts
//   2. fixed steps, as often as the scaled time owed requires: FixedUpdate,
//      physics step with its trigger and collision callbacks, sequences
//      waiting for the fixed step
//   3. Update
//   4. due invokes
//   5. sequences waiting for the next frame, seconds, a condition or another
//      sequence
//   6. LateUpdate
//   7. rendering
//   8. sequences waiting for the end of the frame
//   9. deferred destroys, then a pending scene change, then the systems'
//      end of frame (input state rolls over)

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/BehaviourLists.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  // A scene that becomes active owes physics nothing: its fixed steps fall
  // on the same frames whatever ran before, so a level replays the same.
  void RestartFixedClock() { fixedOwed_ = 0; }
  Log& log() { return log_; }
  Scheduler& scheduler() { return scheduler_; }
  Resources& resources() { return resources_; }
  Services& services() { return services_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }
  BehaviourLists& lists() { return lists_; }

  // Runs one frame; `realSeconds` is the wall-clock time since the last one.
  void Tick(float realSeconds);

  // Into the active scene; null and an error line for an unknown template.
  GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);

  // Takes effect at the end of the frame, or after `delaySeconds` of scaled time.
  void Destroy(GameObject* obj, float delaySeconds = 0);
  void Destroy(Component* c, float delaySeconds = 0);
  // Now. Not from inside a callback of the object being destroyed.
  void DestroyImmediate(GameObject* obj);
  void DestroyImmediate(Component* c);
  // Moves the object's root into the area that survives scene loads.
  void DontDestroyOnLoad(GameObject& obj);

  // Lookups among active objects of the active scene and the surviving area.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  // By path from a root, active or not, the first match in hierarchy order.
  GameObject* FindPath(std::string_view path) const;
  // Visits the active scene, then the surviving area, in hierarchy order.
  bool ForEachObject(const std::function<bool(GameObject&)>& fn) const;
  // The same over active objects only, skipping inactive subtrees whole.
  bool ForEachActiveObject(const std::function<bool(GameObject&)>& fn) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    auto test = [&](GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    };
    if (includeInactive)
      ForEachObject(test);
    else
      ForEachActiveObject(test);
    return found;
  }

  void AddSystem(EngineSystem* s) { systems_.push_back(s); }
  void RemoveSystem(EngineSystem* s);
  const std::vector<EngineSystem*>& systems() const { return systems_; }

  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  struct DeferredDestroy {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double due;
  };
  void RunDeferredDestroys();

  Time time_;
  Log log_;
  Scheduler scheduler_{time_, log_};
  Resources resources_;
  Services services_;
  Random random_;
  BehaviourLists lists_;
  std::vector<EngineSystem*> systems_;
  std::vector<DeferredDestroy> destroys_;
  double fixedOwed_ = 0;  // scaled seconds not yet covered by fixed steps
  bool quit_ = false;
  std::unique_ptr<SceneManager> scenes_;  // last: its scenes use the rest on teardown
};

}  // namespace engine
