#pragma once
// What a control does when it is used: an ordered list of bindings (an
// operation by name on a target behaviour, set up by scenes and designers)
// and C++ listeners (for engine code). Both run in the order they were
// added.
//
// A binding either passes on the value the event carries (the slider's new
// value, the toggle's new state), converted to what the operation takes, or
// a fixed argument given when it was bound. Bindings are checked once, when
// made: an unknown operation or an argument the operation cannot take is an
// error line naming the control, the target class and the operation, and no
// binding is added.
//
// Firing works on a copy of the list, so listeners may add or remove
// entries (removed ones are not called; added ones wait for the next
// firing), and may destroy the control itself. A control's own listeners
// cannot fire it again while it is firing: that is an error line, not a
// loop without end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"

namespace engine {

class UiEvent {
 public:
  using ListenerId = std::uint64_t;  // 0 never names a listener

  // `owner` is the control the event belongs to (and lives in); `passes` is
  // the kind of value it carries, None for a plain click.
  UiEvent(Behaviour& owner, std::string name, ParamType passes);
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  // Calls `op` on `target` with the event's value. False (and an error
  // line) when it cannot be bound. The control must be on its object by
  // then: the error line names it.
  bool Bind(Ref<Behaviour> target, std::string_view op);
  // Calls `op` on `target` with `fixedArg`, whatever the event carries.
  bool Bind(Ref<Behaviour> target, std::string_view op, const OpArg& fixedArg);

  // True while its bindings and listeners are running.
  bool firing() const { return firing_; }
  // True, with an error line, while firing: a control asks this before a
  // change that would fire the event from inside its own listeners.
  bool RejectWhileFiring(std::string_view change) const;

  bool RemoveListener(ListenerId id);
  void RemoveAll();
  size_t bindingCount() const;
  size_t listenerCount() const;

 protected:
  using RawListener = std::function<void(const OpArg&)>;
  ListenerId AddRawListener(RawListener fn);
  // False when refused because the event is already firing.
  bool Fire(const OpArg& value);

 private:
  struct Entry {
    ListenerId id = 0;
    Ref<Behaviour> target;
    const Operation* op = nullptr;  // in the target's table; valid while it lives
    std::optional<OpArg> fixed;     // already converted to op->param
    RawListener listener;           // set for listeners, empty for bindings
  };
  bool AddBinding(Ref<Behaviour> target, std::string_view op, const OpArg* fixedArg);
  bool Registered(ListenerId id) const;
  std::string Describe() const;

  Behaviour& owner_;
  std::string name_;
  ParamType passes_;
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  bool firing_ = false;
};

// The event of one control, typed by what it carries: nothing (a click), a
// float or a bool.
template <class... Value>
class UiEventOf : public UiEvent {
  static_assert(sizeof...(Value) <= 1, "an event carries at most one value");

 public:
  UiEventOf(Behaviour& owner, std::string name) : UiEvent(owner, std::move(name), Carries()) {}

  // An empty function is not added and yields 0.
  ListenerId AddListener(std::function<void(Value...)> fn) {
    if (!fn) return 0;
    return AddRawListener([fn = std::move(fn)](const OpArg& v) {
      if constexpr (sizeof...(Value) == 0) fn();
      else fn(std::get<Value...>(v));
    });
  }

  // Runs every binding and listener now, whatever state the control is in;
  // controls call this after their own checks.
  bool Invoke(Value... value) { return Fire(OpArg{value...}); }

 private:
  static constexpr ParamType Carries() {
    if constexpr (sizeof...(Value) == 0) return ParamType::None;
    else return detail::ParamOf<Value...>();
  }
};

using ClickEvent = UiEventOf<>;
using FloatEvent = UiEventOf<float>;
using BoolEvent = UiEventOf<bool>;

}  // namespace engine
