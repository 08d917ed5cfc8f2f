/*
 * Keeps an event's bindings, which call a named operation on a target, and its raw listeners in
 * one ordered list, and runs them when the event fires. Binding looks up the operation and tries
 * the argument conversion at once, so a mismatch is logged then and not at the first press. Fire
 * works through a copy of the list, and firing_ marks the run so that nested fires and value
 * changes can be turned away.
 */
#include "platform/ui/UiEvent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiPath.h"

namespace engine {

// What the event would pass, to try the conversion at bind time.
static OpArg SampleOf(ParamType t) {
  switch (t) {
    case ParamType::Float: return OpArg{0.f};
    case ParamType::Bool: return OpArg{false};
    default: return OpArg{};
  }
}

UiEvent::UiEvent(Behaviour& owner, std::string name, ParamType passes)
    : owner_(owner), name_(std::move(name)), passes_(passes) {}

std::string UiEvent::Describe() const {
  return std::string(owner_.typeName()) + " '" + UiPathOf(owner_.gameObject()) + "' " + name_;
}

bool UiEvent::Bind(Ref<Behaviour> target, std::string_view op) { return AddBinding(std::move(target), op, nullptr); }

bool UiEvent::Bind(Ref<Behaviour> target, std::string_view op, const OpArg& fixedArg) {
  return AddBinding(std::move(target), op, &fixedArg);
}

bool UiEvent::AddBinding(Ref<Behaviour> target, std::string_view opName, const OpArg* fixedArg) {
  Behaviour* t = target.get();
  if (!t) {
    owner_.log().Error(Describe() + ": cannot bind '" + std::string(opName) + "': the target is missing");
    return false;
  }
  std::string what = std::string(t->typeName()) + "." + std::string(opName);
  const OperationTable* table = t->operations();
  // The lookup is given the kind of argument the call will carry: the fixed argument's if there is
  // one, otherwise what the event passes.
  const Operation* op = table ? table->Find(opName, fixedArg ? KindOf(*fixedArg) : passes_) : nullptr;
  if (!op) {
    owner_.log().Error(Describe() + ": cannot bind " + what + ": " + std::string(t->typeName()) +
                       " has no such operation");
    return false;
  }
  Entry e;
  e.id = nextId_++;
  e.target = target;
  // Kept as a bare pointer, so the target's operation table must outlive the binding; tables held
  // in function statics do.
  e.op = op;
  if (fixedArg) {
    // Converted once, here; Fire then passes this stored result and ignores the event's own value.
    e.fixed = ConvertArg(op->param, *fixedArg);
    if (!e.fixed) {
      owner_.log().Error(Describe() + ": cannot bind " + what + ": it takes " +
                         std::string(ParamTypeName(op->param)) + " and the argument '" +
                         ArgToString(*fixedArg) + "' does not convert");
      return false;
    }
  } else if (!ConvertArg(op->param, SampleOf(passes_))) {
    owner_.log().Error(Describe() + ": cannot bind " + what + ": it takes " +
                       std::string(ParamTypeName(op->param)) + " and the event passes " +
                       std::string(ParamTypeName(passes_)) + "; give a fixed argument");
    return false;
  }
  entries_.push_back(std::move(e));
  return true;
}

UiEvent::ListenerId UiEvent::AddRawListener(RawListener fn) {
  Entry e;
  e.id = nextId_++;
  e.listener = std::move(fn);
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

bool UiEvent::RemoveListener(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  // Bindings draw ids from the same sequence but have no listener, so an id belonging to one is
  // refused. RemoveAll drops both sorts.
  if (id == 0 || it == entries_.end() || !it->listener) return false;
  entries_.erase(it);
  return true;
}

void UiEvent::RemoveAll() { entries_.clear(); }

size_t UiEvent::bindingCount() const {
  auto isBinding = [](const Entry& e) { return !e.listener; };
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), isBinding));
}

size_t UiEvent::listenerCount() const { return entries_.size() - bindingCount(); }

bool UiEvent::Registered(ListenerId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
}

// Controls ask this before storing a change, so a listener cannot set off a second round of the
// event it is answering.
bool UiEvent::RejectWhileFiring(std::string_view change) const {
  if (!firing_) return false;
  owner_.log().Error(Describe() + ": " + std::string(change) +
                     " from inside its own listeners is ignored; set it without notifying instead");
  return true;
}

bool UiEvent::Fire(const OpArg& value) {
  if (firing_) {
    owner_.log().Error(Describe() + " fired again by its own listener; ignored");
    return false;
  }
  // Clears the flag on the way out unless a listener destroyed the control,
  // and with it this event.
  struct FiringScope {
    Ref<Behaviour> owner;
    bool& flag;
    ~FiringScope() {
      if (owner) flag = false;
    }
  } scope{Ref<Behaviour>(&owner_), firing_};
  firing_ = true;

  // Listeners may add or remove entries as they run, which would upset a loop over entries_
  // itself. An entry added during the run is first called at the next fire.
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) {
    // Has to come before Registered, which reads entries_ and so needs the event to be still
    // alive.
    if (!scope.owner) break;
    // Skips an entry that an earlier listener removed during this same run.
    if (!Registered(e.id)) continue;
    if (e.listener) {
      e.listener(value);
    } else if (Behaviour* t = e.target.get()) {
      if (e.fixed) {
        e.op->call(*t, *e.fixed);
      } else if (auto arg = ConvertArg(e.op->param, value)) {
        // Converted afresh on each fire, since the sample tried at bind time does not prove that
        // every later value converts.
        e.op->call(*t, *arg);
      } else {
        owner_.log().Error(Describe() + ": " + std::string(t->typeName()) + "." + e.op->name +
                           " cannot take '" + ArgToString(value) + "'");
      }
    }
  }
  // True means the event ran, even if the list was empty or an argument failed to convert.
  return true;
}

}  // namespace engine

