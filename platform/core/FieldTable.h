#pragma once
// Fields by name: every component class publishes the settable fields a
// scene file, the automation runner and the editor may read and write, each
// with its type. Values travel as JSON values, the form scene files are
// written in, so one table serves all three.
//
//   const FieldTable* MainMenu::fields() const {
//     static const FieldTable table = FieldsOf<MainMenu>()
//         .Add("cashOnVideo", &MainMenu::cashOnVideo)
//         .Add("coinsText", &MainMenu::coinsText).Required()
//         .Build();
//     return &table;
//   }
//
// A member's type picks its codec (FieldCodec<M>): numbers, bools, texts,
// vectors and colours, weak references to objects (by path) and to
// components (the component of the referenced type on the object at the
// path), templates and other named resources (by name), control events
// (bindings to operations), and lists of any of these. Codecs for types
// defined above the core live beside those types.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/serial/Json.h"

namespace engine {

class Engine;
class GameObject;
class Resources;
struct Template;

// What a field's codec may need while reading a value: the engine (for
// named resources), the object the component sits on, and how paths and
// classes resolve in the scene being built.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual Engine& engine() const = 0;
  // The object a path names (scene paths "Root/Child"), or null.
  virtual GameObject* ResolvePath(std::string_view path) const = 0;
  // The class name a component type is registered under, for messages.
  virtual std::string ClassNameOf(std::type_index t) const = 0;
  // A codec reading a value with parts on several lines (a list) names the
  // line of the part an error is about.
  virtual void AtLine(int line) const { (void)line; }
};

struct Field {
  std::string name;
  std::string kind;  // "number", "object path", ... for messages and the editor
  bool required = false;
  // Sets the field from a value; returns an error text, empty on success.
  std::function<std::string(Component&, const json::Value&, const FieldContext&)> read;
  // The field's current value.
  std::function<json::Value(const Component&)> write;
  // True when the field holds something (a set reference, a non-empty list).
  std::function<bool(const Component&)> isSet;
};

class FieldTable {
 public:
  const Field* Find(std::string_view name) const;
  const std::vector<Field>& all() const { return fields_; }
  void Add(Field f) { fields_.push_back(std::move(f)); }
  Field& back() { return fields_.back(); }
  // Appends another table's fields (a base class's), keeping names unique.
  void Inherit(const FieldTable& base);

 private:
  std::vector<Field> fields_;
};

// The conversion of one member type to and from JSON values. Read returns
// an error text, empty on success.
template <class M, class Enable = void>
struct FieldCodec;  // no codec for this member type: specialise one, or give the field a reader

template <>
struct FieldCodec<int> {
  static constexpr const char* kind = "whole number";
  static std::string Read(const json::Value& v, int& out, const FieldContext&);
  static json::Value Write(int v) { return json::Value::Number(v); }
};
template <>
struct FieldCodec<float> {
  static constexpr const char* kind = "number";
  static std::string Read(const json::Value& v, float& out, const FieldContext&);
  static json::Value Write(float v);
};
template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "true or false";
  static std::string Read(const json::Value& v, bool& out, const FieldContext&);
  static json::Value Write(bool v) { return json::Value::Bool(v); }
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "text";
  static std::string Read(const json::Value& v, std::string& out, const FieldContext&);
  static json::Value Write(const std::string& v) { return json::Value::String(v); }
};
template <>
struct FieldCodec<Vec3> {
  static constexpr const char* kind = "[x, y, z]";
  static std::string Read(const json::Value& v, Vec3& out, const FieldContext&);
  static json::Value Write(Vec3 v);
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "colour";
  static std::string Read(const json::Value& v, Color& out, const FieldContext&);
  static json::Value Write(Color v);
};
template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr const char* kind = "object path";
  static std::string Read(const json::Value& v, Ref<GameObject>& out, const FieldContext&);
  static json::Value Write(const Ref<GameObject>& v);
  static bool IsSet(const Ref<GameObject>& v) { return static_cast<bool>(v); }
};
template <>
struct FieldCodec<const Template*> {
  static constexpr const char* kind = "template name";
  static std::string Read(const json::Value& v, const Template*& out, const FieldContext&);
  static json::Value Write(const Template* v);
  static bool IsSet(const Template* v) { return v != nullptr; }
};

Resources& ResourcesOf(const FieldContext& ctx);

// The path of an object from its scene root, "Root/Child/Leaf".
std::string PathOf(const GameObject& o);

namespace detail {
// Finds the object a path value names; error text when it is not a path or
// names nothing.
std::string ReadPath(const json::Value& v, GameObject*& out, const FieldContext& ctx);
Component* FirstComponentOfType(GameObject& o, std::type_index t, bool (*is)(Component&));
}  // namespace detail

// A reference to a component: the value is the path of its object.
template <class T>
  requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kind = "object path";
  static std::string Read(const json::Value& v, Ref<T>& out, const FieldContext& ctx) {
    GameObject* o = nullptr;
    if (std::string e = detail::ReadPath(v, o, ctx); !e.empty()) return e;
    if (!o) {
      out = nullptr;
      return {};
    }
    auto* c = detail::FirstComponentOfType(*o, typeid(T), [](Component& x) { return dynamic_cast<T*>(&x) != nullptr; });
    if (!c) return "object \"" + v.text + "\" has no " + ctx.ClassNameOf(typeid(T));
    out = static_cast<T*>(c);
    return {};
  }
  static json::Value Write(const Ref<T>& v) {
    T* p = v.get();
    return p ? json::Value::String(PathOf(p->gameObject())) : json::Value::Null();
  }
  static bool IsSet(const Ref<T>& v) { return static_cast<bool>(v); }
};

// A named resource (a clip, a cube map): the value is its name.
template <class X>
struct FieldCodec<std::shared_ptr<const X>> {
  static constexpr const char* kind = "resource name";
  static std::string Read(const json::Value& v, std::shared_ptr<const X>& out, const FieldContext& ctx) {
    if (v.isNull()) {
      out = nullptr;
      return {};
    }
    if (!v.isString()) return "expected a resource name";
    out = ResourcesOf(ctx).template Load<X>(v.text);
    if (!out) return "no resource named \"" + v.text + "\" of this kind";
    return {};
  }
  static json::Value Write(const std::shared_ptr<const X>& v) {
    if constexpr (requires { v->name(); }) {
      if (v) return json::Value::String(std::string(v->name()));
    }
    return json::Value::Null();
  }
  static bool IsSet(const std::shared_ptr<const X>& v) { return v != nullptr; }
};

// Lists of anything that has a codec.
template <class E>
struct FieldCodec<std::vector<E>> {
  static constexpr const char* kind = "list";
  static std::string Read(const json::Value& v, std::vector<E>& out, const FieldContext& ctx) {
    if (!v.isArray()) return std::string("expected a list, not ") + std::string(json::KindName(v.kind));
    std::vector<E> next(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i)
      if (std::string e = FieldCodec<E>::Read(v.items[i], next[i], ctx); !e.empty()) {
        ctx.AtLine(v.items[i].line);
        return "item " + std::to_string(i) + ": " + e;
      }
    out = std::move(next);
    return {};
  }
  static json::Value Write(const std::vector<E>& v) {
    json::Value a = json::Value::Array();
    for (const E& e : v) a.items.push_back(FieldCodec<E>::Write(e));
    return a;
  }
  static bool IsSet(const std::vector<E>& v) { return !v.empty(); }
};

// Control events (a button's click, a slider's change): the value is one
// binding or a list of them, {"target": PATH, "call": "Class.Operation",
// "arg": value}; "arg": null calls the operation without an argument (a
// slider's change telling a behaviour to look again); each is checked and
// bound as it is read. Reading is the
// only direction: an event has no value to show.
std::string ReadEventBinding(const json::Value& v, const FieldContext& ctx,
                             const std::function<bool(Behaviour& target, std::string_view op, const OpArg* arg)>& bind);

template <class M>
concept BindableEvent = requires(M& m, Ref<Behaviour> t, std::string_view op, const OpArg& a) {
  { m.Bind(t, op) } -> std::same_as<bool>;
  { m.Bind(t, op, a) } -> std::same_as<bool>;
};

template <class T>
class FieldsOf {
 public:
  // A member of T or of one of its bases.
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  FieldsOf& Add(std::string name, M B::*member) {
    Field f;
    f.name = std::move(name);
    if constexpr (BindableEvent<M>) {
      f.kind = "bindings";
      f.read = [member](Component& c, const json::Value& v, const FieldContext& ctx) {
        M& ev = static_cast<T&>(c).*member;
        return ReadEventBinding(v, ctx, [&ev](Behaviour& target, std::string_view op, const OpArg* arg) {
          return arg ? ev.Bind(Ref<Behaviour>(&target), op, *arg) : ev.Bind(Ref<Behaviour>(&target), op);
        });
      };
      f.write = [member](const Component& c) {
        return json::Value::Number(static_cast<double>((static_cast<const T&>(c).*member).bindingCount()));
      };
    } else {
      f.kind = FieldCodec<M>::kind;
      f.read = [member](Component& c, const json::Value& v, const FieldContext& ctx) {
        return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx);
      };
      f.write = [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); };
      if constexpr (requires(const M& m) { FieldCodec<M>::IsSet(m); })
        f.isSet = [member](const Component& c) { return FieldCodec<M>::IsSet(static_cast<const T&>(c).*member); };
    }
    table_.Add(std::move(f));
    return *this;
  }

  // A field set through the class's own accessors (a value that must be
  // clamped, a layout): `get` and `set` are member functions or callables
  // taking the object; V is the value type the codec reads.
  template <class V, class G, class S>
  FieldsOf& Property(std::string name, G get, S set) {
    Field f;
    f.name = std::move(name);
    f.kind = FieldCodec<V>::kind;
    f.read = [set](Component& c, const json::Value& v, const FieldContext& ctx) {
      V value{};
      if (std::string e = FieldCodec<V>::Read(v, value, ctx); !e.empty()) return e;
      std::invoke(set, static_cast<T&>(c), value);
      return std::string();
    };
    f.write = [get](const Component& c) { return FieldCodec<V>::Write(std::invoke(get, static_cast<const T&>(c))); };
    table_.Add(std::move(f));
    return *this;
  }

  // An enum member, written by the names given.
  template <class E>
    requires std::is_enum_v<E>
  FieldsOf& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
    return EnumProperty<E>(
        std::move(name), [member](const T& t) { return t.*member; }, [member](T& t, E e) { t.*member = e; },
        std::move(names));
  }

  // An enum set through accessors.
  template <class E, class G, class S>
    requires std::is_enum_v<E>
  FieldsOf& EnumProperty(std::string name, G get, S set, std::vector<std::pair<std::string, E>> names) {
    Field f;
    f.name = std::move(name);
    f.kind = EnumKind(names);
    f.read = [set, names](Component& c, const json::Value& v, const FieldContext&) -> std::string {
      if (v.isString())
        for (const auto& [n, e] : names)
          if (n == v.text) {
            std::invoke(set, static_cast<T&>(c), e);
            return {};
          }
      return "expected " + EnumKind(names);
    };
    f.write = [get, names](const Component& c) {
      E now = std::invoke(get, static_cast<const T&>(c));
      for (const auto& [n, e] : names)
        if (e == now) return json::Value::String(n);
      return json::Value::Null();
    };
    table_.Add(std::move(f));
    return *this;
  }

  // The last field added must be set in every scene that holds the class;
  // a missing one is reported once the scene is built.
  FieldsOf& Required() {
    table_.back().required = true;
    return *this;
  }
  // Takes the base class's fields first, so a subclass publishes both.
  FieldsOf& Inherit(const FieldTable* base) {
    if (base) table_.Inherit(*base);
    return *this;
  }
  FieldTable Build() { return std::move(table_); }

 private:
  template <class E>
  static std::string EnumKind(const std::vector<std::pair<std::string, E>>& names) {
    std::string kind = "one of";
    for (size_t i = 0; i < names.size(); ++i) kind += (i ? ", \"" : " \"") + names[i].first + "\"";
    return kind;
  }
  FieldTable table_;
};

}  // namespace engine
