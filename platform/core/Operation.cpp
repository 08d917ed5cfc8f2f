/*
 * Looks operations up by name and converts the arguments given to them. Resolve takes the
 * argument's kind from KindOf, asks Find for an overload of that kind, and otherwise tries the
 * overloads in table order with ConvertArg. ConvertArg parses text strictly and relies on
 * ArgToString when text is wanted. A failed lookup gives null and a failed conversion gives
 * nullopt, so callers must test for both.
 */
#include "platform/core/Operation.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/GameObject.h"

namespace engine {

std::string_view ParamTypeName(ParamType t) {
  switch (t) {
    case ParamType::None: return "none";
    case ParamType::Int: return "int";
    case ParamType::Float: return "float";
    case ParamType::Text: return "text";
    case ParamType::Bool: return "bool";
    case ParamType::Object: return "object";
  }
  return "?";
}

const Operation* OperationTable::Find(std::string_view name) const {
  for (const auto& op : ops_)
    if (op.name == name) return &op;
  return nullptr;
}

const Operation* OperationTable::Find(std::string_view name, ParamType preferred) const {
  const Operation* first = nullptr;
  for (const auto& op : ops_) {
    if (op.name != name) continue;
    if (op.param == preferred) return &op;
    if (!first) first = &op;
  }
  return first;
}

// With a bool overload followed by a float one, int 3 makes Find return the bool entry as the
// first of that name. The loop then fails to convert 3 to bool, converts it to 3.0 and returns the
// float entry.
const Operation* OperationTable::Resolve(std::string_view name, const OpArg& arg) const {
  ParamType kind = KindOf(arg);
  const Operation* exact = Find(name, kind);
  if (!exact || exact->param == kind || kind == ParamType::None) return exact;
  // Overloads without a parameter are passed over because ConvertArg succeeds for None whatever it
  // is given, which would silently drop the argument.
  for (const auto& op : ops_)
    if (op.name == name && op.param != ParamType::None && ConvertArg(op.param, arg)) return &op;
  return exact;
}

ParamType KindOf(const OpArg& a) {
  // The case numbers are the positions of the alternatives in OpArg, so reordering the variant
  // means changing this switch. Position 0, no argument, takes the default.
  switch (a.index()) {
    case 1: return ParamType::Int;
    case 2: return ParamType::Float;
    case 3: return ParamType::Text;
    case 4: return ParamType::Bool;
    case 5: return ParamType::Object;
    default: return ParamType::None;
  }
}

static std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // "12abc". A number outside the int range comes back as an error code.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Plain decimal numbers only: no blanks, and not "nan" or "inf", which no
// control or script means to send.
static std::optional<float> ParseFloat(std::string_view s) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
  // strtof needs a terminated string, which a string_view does not promise.
  std::string z(s);
  char* end = nullptr;
  float v = std::strtof(z.c_str(), &end);
  // The finite check also turns away overflow: "1e50" parses to infinity.
  if (end != z.c_str() + z.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<OpArg> ConvertArg(ParamType want, const OpArg& given) {
  const std::string* text = std::get_if<std::string>(&given);
  switch (want) {
    case ParamType::None:
      return OpArg{};
    case ParamType::Int:
      if (auto* i = std::get_if<int>(&given)) return OpArg{*i};
      if (text) if (auto v = ParseInt(*text)) return OpArg{*v};
      // A float is refused even when whole, so 2.0 does not reach an int operation, while int 2
      // does reach a float one.
      return std::nullopt;
    case ParamType::Float:
      if (auto* f = std::get_if<float>(&given)) return OpArg{*f};
      if (auto* i = std::get_if<int>(&given)) return OpArg{static_cast<float>(*i)};
      if (text) if (auto v = ParseFloat(*text)) return OpArg{*v};
      return std::nullopt;
    case ParamType::Text:
      if (text) return given;
      if (std::holds_alternative<std::monostate>(given)) return OpArg{std::string()};
      return OpArg{ArgToString(given)};
    case ParamType::Bool:
      if (auto* b = std::get_if<bool>(&given)) return OpArg{*b};
      if (text) {
        if (*text == "true" || *text == "1") return OpArg{true};
        if (*text == "false" || *text == "0") return OpArg{false};
      }
      return std::nullopt;
    case ParamType::Object:
      if (std::holds_alternative<Ref<GameObject>>(given)) return given;
      if (std::holds_alternative<std::monostate>(given)) return OpArg{Ref<GameObject>()};
      return std::nullopt;
  }
  return std::nullopt;
}

std::string ArgToString(const OpArg& a) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
      (void)ec;
      // to_chars writes no terminator, so the string is built from the range it filled.
      return std::string(buf, p);
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const Ref<GameObject>& o) const { return o ? o->name() : "null"; }
  };
  return std::visit(V{}, a);
}

}  // namespace engine
