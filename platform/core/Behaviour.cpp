/*
 * Turns changes of enabled, active and live state into lifecycle callbacks, and forwards coroutine
 * and invoke requests to the engine's scheduler. Refresh compares the wanted state with what was
 * last delivered and calls only what is missing, while Teardown delivers the closing callbacks
 * once. Both keep the engine's behaviour lists in step, and both set their flags before calling
 * out, because a callback may re-enter them.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/BehaviourSteps.h"
#include "platform/core/Engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

Time& Behaviour::time() const { return engine().time(); }
Log& Behaviour::log() const { return engine().log(); }

void Behaviour::AdoptSteps(const BehaviourSteps& steps) {
  stepless_ = static_cast<unsigned char>((steps.fixedUpdate ? 0 : kNoFixedUpdate) | (steps.update ? 0 : kNoUpdate) |
                                         (steps.lateUpdate ? 0 : kNoLateUpdate));
  // Inverts the declared callbacks into missing ones, within the six contact bits: a class with
  // only TriggerEnter (0x01) gets 0x3e.
  contactless_ = static_cast<unsigned char>(~steps.contacts & 0x3f);
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Counted before Refresh, so callbacks it runs already see caches keyed by the version as
  // outdated.
  engine().lists().ActivationChanged();
  Refresh();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject().activeInHierarchy() && gameObject().live();
}

void Behaviour::Refresh() {
  if (destroyed_) return;
  GameObject& go = gameObject();
  if (!go.live()) return;
  // Awake or OnEnable may destroy this behaviour; the reference then turns null and tells the code
  // below not to touch members.
  Ref<Behaviour> self(this);
  if (!awoken_ && go.activeInHierarchy()) {
    awoken_ = true;
    Awake();
    if (!self) return;
  }
  // Worked out after Awake, which may itself have disabled the behaviour or deactivated its
  // object.
  bool want = awoken_ && isActiveAndEnabled();
  if (want && !onEnabled_) {
    onEnabled_ = true;
    OnEnable();
    // If OnEnable switched the behaviour off again, a nested Refresh has already cleared
    // onEnabled_, and listing it here would leave a disabled behaviour receiving steps.
    if (self && onEnabled_) engine().lists().Enabled(*this);
  } else if (!want && onEnabled_) {
    onEnabled_ = false;
    engine().lists().Disabled(*this);
    OnDisable();
  }
}

void Behaviour::Teardown() {
  if (destroyed_) return;
  Engine& e = engine();
  if (onEnabled_) {
    onEnabled_ = false;
    e.lists().Disabled(*this);
    OnDisable();
  }
  // Set after OnDisable but before OnDestroy, so from here on Refresh does nothing and
  // StartCoroutine refuses new sequences that would outlive the StopAll below.
  destroyed_ = true;
  e.lists().HierarchyChanged();
  e.scheduler().StopAll(*this);
  e.scheduler().CancelInvoke(*this);
  if (awoken_) OnDestroy();
}

CallResult Behaviour::Call(std::string_view op, const OpArg& arg) {
  const OperationTable* table = operations();
  const Operation* o = table ? table->Resolve(op, arg) : nullptr;
  if (!o) return CallResult::NoSuchOperation;
  // Converted to the operation's declared parameter type first, so an argument that does not fit
  // is reported and the operation never runs.
  auto converted = ConvertArg(o->param, arg);
  if (!converted) return CallResult::BadArgument;
  o->call(*this, *converted);
  return CallResult::Ok;
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine c) {
  // Only the object's activity counts: a disabled behaviour on an active object may still start
  // sequences.
  if (destroyed_ || !gameObject().activeInHierarchy()) {
    // As in any engine of this kind: an inactive object cannot run sequences.
    log().Error("Coroutine couldn't be started because the game object '" + gameObject().name() +
                "' is inactive");
    return {};
  }
  return engine().scheduler().Start(*this, std::move(c));
}

void Behaviour::StopCoroutine(const CoroutineHandle& h) { engine().scheduler().Stop(h); }
void Behaviour::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

void Behaviour::Invoke(std::string_view op, float delaySeconds) {
  engine().scheduler().Invoke(*this, op, delaySeconds);
}
void Behaviour::InvokeRepeating(std::string_view op, float delaySeconds, float periodSeconds) {
  engine().scheduler().Invoke(*this, op, delaySeconds, periodSeconds);
}
void Behaviour::CancelInvoke(std::string_view op) { engine().scheduler().CancelInvoke(*this, op); }
bool Behaviour::IsInvoking(std::string_view op) const {
  return engine().scheduler().IsInvoking(*this, op);
}

void StartOperationCoroutine(Behaviour& b, Coroutine&& c) { b.StartCoroutine(std::move(c)); }

}  // namespace engine
