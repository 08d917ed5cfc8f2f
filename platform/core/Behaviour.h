#pragma once
// Components and behaviours, and the lifecycle contract the engine keeps.
//
// Lifecycle of a behaviour:
//  - Awake once, when its object first becomes active in the hierarchy of a
//    live scene (even if the behaviour itself is disabled).
//  - OnEnable after Awake and every time the behaviour becomes both enabled and
//    active in the hierarchy; OnDisable when it stops being either.
//  - Start once, at the beginning of the first frame that finds it enabled and
//    active, before its first Update. A scene's Awake/OnEnable calls all run,
//    in hierarchy order, before any of its Starts.
//  - Per frame: FixedUpdate (per fixed step), Update, LateUpdate, while enabled,
//    active and started.
//  - OnDestroy once, when it or its object is destroyed, if Awake had run.
//  - Trigger and collision callbacks are delivered after each physics step.
// Coroutines belong to the behaviour; they stop when its object is deactivated
// or destroyed, not when only the behaviour is disabled. Invokes keep running
// while the behaviour is disabled and end with it.

#include <string_view>

#include "platform/core/Contact.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"

namespace engine {

class Engine;
class FieldTable;
class GameObject;
class Transform;
class Log;
struct Time;
struct BehaviourSteps;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  // The class name scenes and scripts use, e.g. "LoadingScreen".
  virtual std::string_view typeName() const = 0;
  // The class's published fields (scene files, the runner, the editor), or
  // null when it publishes none.
  virtual const FieldTable* fields() const { return nullptr; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;  // set by AddComponent; the owner outlives us
};

enum class CallResult { Ok, NoSuchOperation, BadArgument };

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // The class's published operations, or null when it publishes none.
  virtual const OperationTable* operations() const { return nullptr; }
  CallResult Call(std::string_view op, const OpArg& arg = {});

  CoroutineHandle StartCoroutine(Coroutine c);
  void StopCoroutine(const CoroutineHandle& h);
  void StopAllCoroutines();

  void Invoke(std::string_view op, float delaySeconds);
  void InvokeRepeating(std::string_view op, float delaySeconds, float periodSeconds);
  void CancelInvoke(std::string_view op = {});
  bool IsInvoking(std::string_view op = {}) const;

  // Shorthands for what nearly every behaviour needs.
  Time& time() const;
  Log& log() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Which of the steps and contact callbacks below a class overrides is read
  // from its type when it is added (BehaviourSteps.h): a step it does not
  // declare is never called, and an override may call these empty bases.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  enum ContactCallback : unsigned char {
    TriggerEnter, TriggerStay, TriggerExit,  // each sort in the order enter, stay, exit
    CollisionEnter, CollisionStay, CollisionExit,
  };
  // False when the class does not declare that callback.
  bool TakesContact(ContactCallback c) const { return !(contactless_ & (1u << c)); }

 private:
  friend class GameObject;
  friend class BehaviourLists;
  friend class Engine;
  // Brings the callbacks in line with enabled/active/live; idempotent.
  void Refresh();
  void Teardown();  // before destruction: OnDisable, OnDestroy, stop sequences
  void AdoptSteps(const BehaviourSteps& steps);  // from the class, when added

  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable delivered without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool live_ = false;  // in BehaviourLists' live set
  // Steps the class does not declare (kNo* bits). Nothing set until the class
  // is known: a behaviour added without its type gets every step.
  enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
  unsigned char stepless_ = 0;
  unsigned char contactless_ = 0;  // bits 1 << ContactCallback
  int slot_[3] = {-1, -1, -1};  // index in each of BehaviourLists' step lists, -1 when not there
};

}  // namespace engine
