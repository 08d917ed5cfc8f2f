/*
 * Lookups over a graph, plus the facts about primitive types that decide how a value is encoded; a
 * search that finds nothing answers null, and a pointer it returns points into the graph's own
 * storage.
 */
#include "platform/serial/NrbfGraph.h"

#include <algorithm>

namespace engine::nrbf {

int PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Char: case PrimitiveType::Decimal: return 0;
  }
  return 0;
}

bool IsPrimitiveType(uint8_t value) {
  // 4 is unused by the format; 17 (Null) and 18 (String) never type a value.
  return value >= 1 && value <= 16 && value != 4;
}

// Relies on items being in ascending index order. With items at 2 and 7, At(5) lands on 7, sees
// another index and answers null; arrays kept in raw have no items, so they answer null at every
// index.
Value Object::At(int32_t i) const {
  auto it = std::lower_bound(items.begin(), items.end(), i,
                             [](const std::pair<int32_t, Value>& item, int32_t index) { return item.first < index; });
  if (it == items.end() || it->first != i) return Value::Null();
  return it->second;
}

const Value* Object::Member(const std::string& name) const {
  if (kind != Kind::Class || !cls) return nullptr;
  // Stops at the shorter list, so a missing value reads as a missing member.
  for (size_t i = 0; i < cls->memberNames.size() && i < members.size(); ++i) {
    if (cls->memberNames[i] == name) return &members[i];
  }
  return nullptr;
}

const Object* Graph::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Graph::Deref(const Value& v, Object::Kind kind) const {
  if (!v.isRef()) return nullptr;
  const Object* o = Find(v.ref);
  return o && o->kind == kind ? o : nullptr;
}

}  // namespace engine::nrbf
