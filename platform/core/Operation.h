#pragma once
// Operations by name: every behaviour class publishes a table of the
// operations that scenes, invokes, messages, UI bindings and the automation
// runner may call by name, with no argument or one int, float, text, bool or
// object argument. Names are resolved once, when a binding is made.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Behaviour;
class GameObject;
class Coroutine;

enum class ParamType { None, Int, Float, Text, Bool, Object };

using OpArg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;

std::string_view ParamTypeName(ParamType t);
// Converts a given argument (often text from a script) to what the operation
// takes. Returns nothing when it cannot be converted.
std::optional<OpArg> ConvertArg(ParamType want, const OpArg& given);
std::string ArgToString(const OpArg& a);
// The parameter type an argument naturally fills (text for text, none for none).
ParamType KindOf(const OpArg& a);

struct Operation {
  std::string name;
  ParamType param = ParamType::None;
  // The argument has already been converted to `param`.
  std::function<void(Behaviour&, const OpArg&)> call;
};

class OperationTable {
 public:
  const Operation* Find(std::string_view name) const;
  // Names may be overloaded on the parameter type (e.g. "GearBox" with no
  // argument and with a float): the entry taking `preferred` wins, else the
  // first of that name.
  const Operation* Find(std::string_view name, ParamType preferred) const;
  // For a call with an actual argument: the overload that takes its kind, else
  // the first one the argument converts to (a script's text "0.5" reaches a
  // float overload), else the first of that name.
  const Operation* Resolve(std::string_view name, const OpArg& arg) const;
  const std::vector<Operation>& all() const { return ops_; }
  void Add(Operation op) { ops_.push_back(std::move(op)); }

 private:
  std::vector<Operation> ops_;
};

// Starts a coroutine returned by an operation on its behaviour.
void StartOperationCoroutine(Behaviour& b, Coroutine&& c);

namespace detail {
template <class A>
constexpr ParamType ParamOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) return ParamType::Int;
  else if constexpr (std::is_same_v<D, float>) return ParamType::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ParamType::Text;
  else if constexpr (std::is_same_v<D, bool>) return ParamType::Bool;
  else if constexpr (std::is_same_v<D, GameObject*>) return ParamType::Object;
  else static_assert(sizeof(A) == 0, "operation argument must be int, float, text, bool or GameObject*");
}

template <class A>
decltype(auto) Unpack(const OpArg& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) return std::get<Ref<GameObject>>(a).get();
  else if constexpr (std::is_same_v<D, std::string_view>) return std::string_view(std::get<std::string>(a));
  else return std::get<D>(a);
}

template <class R>
void Finish(Behaviour& self, R&& r) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, Coroutine>) StartOperationCoroutine(self, std::move(r));
}
}  // namespace detail

// Builds the table of one behaviour class T from its member functions.
template <class T>
class OperationsOf {
 public:
  template <class R>
  OperationsOf& Add(std::string name, R (T::*fn)()) {
    table_.Add({std::move(name), ParamType::None, [fn](Behaviour& b, const OpArg&) {
                  auto& self = static_cast<T&>(b);
                  if constexpr (std::is_void_v<R>) (self.*fn)();
                  else detail::Finish(b, (self.*fn)());
                }});
    return *this;
  }
  template <class R, class A>
  OperationsOf& Add(std::string name, R (T::*fn)(A)) {
    table_.Add({std::move(name), detail::ParamOf<A>(), [fn](Behaviour& b, const OpArg& a) {
                  auto& self = static_cast<T&>(b);
                  if constexpr (std::is_void_v<R>) (self.*fn)(detail::Unpack<A>(a));
                  else detail::Finish(b, (self.*fn)(detail::Unpack<A>(a)));
                }});
    return *this;
  }
  OperationTable Build() { return std::move(table_); }

 private:
  OperationTable table_;
};

}  // namespace engine
