/*
 * Converts between JSON values and typed fields, and reads event bindings that connect an event to
 * an operation on a behaviour. Each Read returns an empty string on success and otherwise an error
 * text for the caller to report. Object paths and template names are resolved through the
 * FieldContext, and references are written back as a path from the root or as a template name. A
 * binding is checked in full before the caller's bind function sees it.
 */
#include "platform/core/FieldTable.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

std::string Expected(std::string_view what, const json::Value& v) {
  return "expected " + std::string(what) + ", not " + std::string(json::KindName(v.kind));
}

// Numbers beyond this are not coordinates or sizes anyone means in a game
// world or on a canvas (metres, units); they only overflow later sums.
constexpr double kFloatLimit = 1.0e7;

// Fills only as many elements of out as the array holds, so callers preset defaults for optional
// ones. A failure midway leaves earlier elements written, which is why callers pass a scratch
// array with room for maxCount.
std::string ReadFloats(const json::Value& v, float* out, size_t minCount, size_t maxCount, std::string_view what) {
  if (!v.isArray() || v.items.size() < minCount || v.items.size() > maxCount) return Expected(what, v);
  for (size_t i = 0; i < v.items.size(); ++i) {
    const json::Value& x = v.items[i];
    if (!x.isNumber()) return Expected(what, v);
    if (std::fabs(x.number) > kFloatLimit) return "number " + json::Write(x) + " is out of range";
    out[i] = static_cast<float>(x.number);
  }
  return {};
}

// Gives 0 to 15 for either letter case, so 'c' and 'C' are both 12, and -1 for anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const Field* FieldTable::Find(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// Base fields keep their order and come first; a field of the same name replaces the base's in
// place, and the rest are appended. Base {a, b} with own {b, c} gives a, own b, c. Only fields
// already in this table take part in the merge.
void FieldTable::Inherit(const FieldTable& base) {
  std::vector<Field> merged = base.fields_;
  for (auto& f : fields_) {
    bool replaced = false;
    for (auto& m : merged)
      if (m.name == f.name) {
        m = f;
        replaced = true;
      }
    if (!replaced) merged.push_back(f);
  }
  fields_ = std::move(merged);
}

std::string FieldCodec<int>::Read(const json::Value& v, int& out, const FieldContext&) {
  if (!v.isNumber()) return Expected("a whole number", v);
  if (!v.integral) return "expected a whole number, not a fraction";
  // Checked before the cast, because converting a double outside the int range is undefined
  // behaviour.
  if (v.number < INT_MIN || v.number > INT_MAX) return "whole number " + json::Write(v) + " is out of range";
  out = static_cast<int>(v.number);
  return {};
}

std::string FieldCodec<float>::Read(const json::Value& v, float& out, const FieldContext&) {
  if (!v.isNumber()) return Expected("a number", v);
  if (std::fabs(v.number) > kFloatLimit) return "number " + json::Write(v) + " is out of range";
  out = static_cast<float>(v.number);
  return {};
}

json::Value FieldCodec<float>::Write(float v) {
  // The shortest text that reads back as this float, so 0.3f shows as 0.3.
  char buf[32];
  // Widening 0.3f straight to double would show 0.30000001192092896. to_chars adds no terminating
  // zero, so the text is cut at r.ptr before strtod reads it.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  json::Value n = json::Value::Number(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
  return n;
}

std::string FieldCodec<bool>::Read(const json::Value& v, bool& out, const FieldContext&) {
  if (!v.isBool()) return Expected("true or false", v);
  out = v.boolean;
  return {};
}

std::string FieldCodec<std::string>::Read(const json::Value& v, std::string& out, const FieldContext&) {
  if (!v.isString()) return Expected("a text", v);
  out = v.text;
  return {};
}

std::string FieldCodec<Vec3>::Read(const json::Value& v, Vec3& out, const FieldContext&) {
  float f[3];
  if (std::string e = ReadFloats(v, f, 3, 3, "[x, y, z]"); !e.empty()) return e;
  out = {f[0], f[1], f[2]};
  return {};
}

json::Value FieldCodec<Vec3>::Write(Vec3 v) {
  return json::Value::Array(
      {FieldCodec<float>::Write(v.x), FieldCodec<float>::Write(v.y), FieldCodec<float>::Write(v.z)});
}

std::string FieldCodec<Color>::Read(const json::Value& v, Color& out, const FieldContext&) {
  if (v.isString()) {
    const std::string& t = v.text;
    // The two allowed lengths leave an even number of digits after '#', so the loop below can read
    // t[i + 1] without running past the text.
    if (t.size() != 7 && t.size() != 9) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (t[0] != '#') return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < t.size(); i += 2, ++k) {
      int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
      if (hi < 0 || lo < 0) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
      // "#FF8000" gives 1, 128/255 (about 0.502) and 0; alpha keeps its preset 1 in the short
      // form.
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return {};
  }
  // Three numbers leave alpha at 1. Channels are not clamped to 0..1, so bright emission and light
  // colours pass.
  float f[4] = {1, 1, 1, 1};
  if (std::string e = ReadFloats(v, f, 3, 4, "a colour \"#RRGGBB\" or [r, g, b, a]"); !e.empty()) return e;
  out = {f[0], f[1], f[2], f[3]};
  return {};
}

json::Value FieldCodec<Color>::Write(Color v) {
  return json::Value::Array({FieldCodec<float>::Write(v.r), FieldCodec<float>::Write(v.g),
                             FieldCodec<float>::Write(v.b), FieldCodec<float>::Write(v.a)});
}

std::string detail::ReadPath(const json::Value& v, GameObject*& out, const FieldContext& ctx) {
  // A JSON null is a valid empty reference, while a path that finds nothing is an error; out is
  // null in both cases.
  out = nullptr;
  if (v.isNull()) return {};
  if (!v.isString()) return Expected("an object path", v);
  out = ctx.ResolvePath(v.text);
  if (!out) return "no object at path \"" + v.text + "\"";
  return {};
}

Component* detail::FirstComponentOfType(GameObject& o, std::type_index, bool (*is)(Component&)) {
  for (const auto& c : o.components())
    if (is(*c)) return c.get();
  return nullptr;
}

std::string FieldCodec<Ref<GameObject>>::Read(const json::Value& v, Ref<GameObject>& out, const FieldContext& ctx) {
  // Resolved into a local first, so a failed read leaves the old reference in out.
  GameObject* o = nullptr;
  if (std::string e = detail::ReadPath(v, o, ctx); !e.empty()) return e;
  out = o;
  return {};
}

json::Value FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& v) {
  GameObject* o = v.get();
  return o ? json::Value::String(PathOf(*o)) : json::Value::Null();
}

std::string FieldCodec<const Template*>::Read(const json::Value& v, const Template*& out, const FieldContext& ctx) {
  if (v.isNull()) {
    out = nullptr;
    return {};
  }
  if (!v.isString()) return Expected("a template name", v);
  out = ctx.engine().resources().FindTemplate(v.text);
  if (!out) return "no template named \"" + v.text + "\"";
  return {};
}

json::Value FieldCodec<const Template*>::Write(const Template* v) {
  return v ? json::Value::String(v->name) : json::Value::Null();
}

Resources& ResourcesOf(const FieldContext& ctx) { return ctx.engine().resources(); }

// Prepends each ancestor's name in turn: for c under b under a, the path grows from "c" to "b/c"
// to "a/b/c". Siblings that share a name give the same path.
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

namespace {

// A binding's fixed argument as an operation argument.
std::optional<OpArg> ArgOf(const json::Value& v) {
  // A whole number in int range becomes an int and any other number a float: 3 stays 3, while 0.5
  // and 3000000000 are floats. Arrays, objects and null have no argument form; the caller handles
  // null before coming here.
  switch (v.kind) {
    case json::Kind::Number:
      if (v.integral && v.number >= INT_MIN && v.number <= INT_MAX) return OpArg{static_cast<int>(v.number)};
      return OpArg{static_cast<float>(v.number)};
    case json::Kind::String: return OpArg{v.text};
    case json::Kind::Bool: return OpArg{v.boolean};
    default: return std::nullopt;
  }
}

std::string ReadOneBinding(const json::Value& b, const FieldContext& ctx,
                           const std::function<bool(Behaviour&, std::string_view, const OpArg*)>& bind) {
  if (!b.isObject()) return Expected("a binding {\"target\": PATH, \"call\": \"Class.Operation\"}", b);
  // Unknown keys are refused so that a misspelt "arg" is reported instead of being silently
  // dropped.
  for (const auto& [key, value] : b.members)
    if (key != "target" && key != "call" && key != "arg") return "unknown key \"" + key + "\" in a binding";
  const json::Value* target = b.Find("target");
  const json::Value* call = b.Find("call");
  const json::Value* arg = b.Find("arg");
  if (!target || !target->isString()) return "a binding needs \"target\": the path of the object to call";
  if (!call || !call->isString()) return "a binding needs \"call\": \"Class.Operation\"";
  // Split at the first dot, with text needed on both sides: "Door.Open" gives "Door" and "Open",
  // while ".Open" and "Door." are refused. Further dots stay in the operation name.
  size_t dot = call->text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call->text.size())
    return "\"call\" must be \"Class.Operation\", not \"" + call->text + "\"";
  std::string cls = call->text.substr(0, dot), opName = call->text.substr(dot + 1);
  GameObject* o = ctx.ResolvePath(target->text);
  if (!o) return "no object at path \"" + target->text + "\"";
  Behaviour* behaviour = nullptr;
  // Takes the first behaviour whose type name equals cls exactly; a further one of the same class
  // on the object is not considered.
  for (const auto& c : o->components())
    if (c->typeName() == cls)
      if (auto* beh = dynamic_cast<Behaviour*>(c.get())) {
        behaviour = beh;
        break;
      }
  if (!behaviour) return "object \"" + target->text + "\" has no " + cls;
  const OperationTable* ops = behaviour->operations();
  // Stays without a value when the binding has no "arg", and bind then receives a null pointer.
  // That differs from holding an empty OpArg, which is what an explicit null gives.
  std::optional<OpArg> fixed;
  if (arg) {
    // null: call the operation's form without an argument, whatever the event carries.
    fixed = arg->isNull() ? std::optional<OpArg>(OpArg{}) : ArgOf(*arg);
    if (!fixed) return "\"arg\" must be a number, a text, true/false or null";
  }
  // A fixed argument takes part in choosing the operation; without one the name alone decides.
  const Operation* op = ops ? (fixed ? ops->Resolve(opName, *fixed) : ops->Find(opName)) : nullptr;
  if (!op) return cls + " has no operation \"" + opName + "\"";
  // Tried here so that an argument of the wrong type fails while the binding is read, not when the
  // event fires.
  if (fixed && !ConvertArg(op->param, *fixed))
    return cls + "." + opName + " takes " + std::string(ParamTypeName(op->param)) + ", not " + json::Write(*arg);
  // Reached only after every check has passed, so a faulty binding never gets to bind.
  if (!bind(*behaviour, opName, fixed ? &*fixed : nullptr)) return "cannot bind " + call->text;
  return {};
}

}  // namespace

std::string ReadEventBinding(const json::Value& v, const FieldContext& ctx,
                             const std::function<bool(Behaviour&, std::string_view, const OpArg*)>& bind) {
  if (v.isArray()) {
    // Stops at the first bad element and passes on its line, so the error points at that element
    // and not at the whole list. Elements before it are already bound by then. An empty array
    // succeeds and binds nothing.
    for (size_t i = 0; i < v.items.size(); ++i)
      if (std::string e = ReadOneBinding(v.items[i], ctx, bind); !e.empty()) {
        ctx.AtLine(v.items[i].line);
        return e;
      }
    return {};
  }
  return ReadOneBinding(v, ctx, bind);
}

}  // namespace engine
