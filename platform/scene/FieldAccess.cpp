/*
 * Finds a component's field from a "Class.field" text, writes it from a JSON value and compares
 * such values. A caller gets a FieldAddress from FindField, checks its error and passes it to
 * SetField, which hands the field's own read function a LiveContext for looking up paths and class
 * names. LooseValue makes the value to write from typed text, and NearlyEqual compares two values.
 */
#include "platform/scene/FieldAccess.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

class LiveContext final : public FieldContext {
 public:
  LiveContext(Engine& e, GameObject& holder) : engine_(e), holder_(holder) {}
  Engine& engine() const override { return engine_; }
  GameObject* ResolvePath(std::string_view path) const override {
    // A path that starts with a dot is walked from holder_ one part at a time: "../Door" goes to
    // the parent, then to its child Door. The walk ends with null as soon as a step finds no
    // object.
    if (!path.starts_with(".")) return engine_.FindPath(path);
    GameObject* at = &holder_;
    while (at && !path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part == "..") at = at->parent();
      else if (part != ".") at = at->FindChild(part);
    }
    return at;
  }
  std::string ClassNameOf(std::type_index t) const override {
    auto* reg = engine_.services().Get<ClassRegistry>();
    return reg ? reg->NameOf(t) : std::string(t.name());
  }

 private:
  Engine& engine_;
  GameObject& holder_;
};

}  // namespace

FieldAddress FindField(GameObject& o, std::string_view classDotField) {
  FieldAddress at;
  // The first dot splits the text; ".x" and "x." are refused because one side would be empty.
  size_t dot = classDotField.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == classDotField.size()) {
    at.error = "expected CLASS.FIELD, found \"" + std::string(classDotField) + "\"";
    return at;
  }
  std::string_view cls = classDotField.substr(0, dot), name = classDotField.substr(dot + 1);
  for (const auto& c : o.components())
    if (c->typeName() == cls) {
      at.component = c.get();
      break;
    }
  if (!at.component) {
    at.error = "\"" + PathOf(o) + "\" has no " + std::string(cls);
    return at;
  }
  const FieldTable* table = at.component->fields();
  at.field = table ? table->Find(name) : nullptr;
  if (!at.field) {
    at.error = std::string(cls) + " has no field \"" + std::string(name) + "\"";
    // Cleared so that a failed address does not hold a component without a field.
    at.component = nullptr;
  }
  return at;
}

// Needs an address that FindField returned without an error, as both of its pointers are
// dereferenced here.
std::string SetField(Engine& engine, GameObject& o, const FieldAddress& at, const json::Value& value) {
  LiveContext ctx(engine, o);
  return at.field->read(*at.component, value, ctx);
}

json::Value LooseValue(std::string_view typed) {
  json::ParseResult r = json::Parse(typed);
  if (r.value) return std::move(*r.value);
  return json::Value::String(std::string(typed));
}

bool NearlyEqual(const json::Value& a, const json::Value& b, double tolerance) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case json::Kind::Null: return true;
    case json::Kind::Bool: return a.boolean == b.boolean;
    case json::Kind::Number: return std::fabs(a.number - b.number) <= tolerance;
    case json::Kind::String: return a.text == b.text;
    case json::Kind::Array:
      if (a.items.size() != b.items.size()) return false;
      for (size_t i = 0; i < a.items.size(); ++i)
        if (!NearlyEqual(a.items[i], b.items[i], tolerance)) return false;
      return true;
    case json::Kind::Object:
      if (a.members.size() != b.members.size()) return false;
      // With equal counts, looking up each name of a in b is enough; the order of the members does
      // not matter.
      for (const auto& [k, v] : a.members) {
        const json::Value* other = b.Find(k);
        if (!other || !NearlyEqual(v, *other, tolerance)) return false;
      }
      return true;
  }
  return false;
}

}  // namespace engine
