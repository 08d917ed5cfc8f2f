#pragma once
// Reading and writing a plain record (a struct of fields with codecs) as a
// JSON object in scene files: a table of its members by name. Keys left out
// keep the record's current values; an unknown key is an error.

#include <span>
#include <string>

#include "platform/core/FieldTable.h"

namespace game {

template <class R>
struct RecordMember {
  const char* name;
  std::string (*read)(const engine::json::Value&, R&, const engine::FieldContext&);
  engine::json::Value (*write)(const R&);
};

template <class R, auto M>
constexpr RecordMember<R> Member(const char* name) {
  using V = std::remove_cvref_t<decltype(std::declval<R&>().*M)>;
  return {name,
          [](const engine::json::Value& v, R& r, const engine::FieldContext& ctx) {
            return engine::FieldCodec<V>::Read(v, r.*M, ctx);
          },
          [](const R& r) { return engine::FieldCodec<V>::Write(r.*M); }};
}

template <class R>
std::string ReadRecord(const engine::json::Value& v, R& out, const engine::FieldContext& ctx,
                       std::span<const RecordMember<R>> members, const char* what) {
  if (!v.isObject()) return std::string("expected ") + what;
  R next = out;
  for (const auto& [key, value] : v.members) {
    const RecordMember<R>* m = nullptr;
    for (const auto& candidate : members)
      if (key == candidate.name) m = &candidate;
    if (!m) {
      ctx.AtLine(value.line);
      return std::string(what) + ": no field \"" + key + "\"";
    }
    if (std::string e = m->read(value, next, ctx); !e.empty()) {
      ctx.AtLine(value.line);
      return key + ": " + e;
    }
  }
  out = std::move(next);
  return {};
}

template <class R>
engine::json::Value WriteRecord(const R& r, std::span<const RecordMember<R>> members) {
  engine::json::Value o = engine::json::Value::Object();
  for (const auto& m : members) o.Add(m.name, m.write(r));
  return o;
}

}  // namespace game
