#pragma once
// Reading and writing one published field of a running scene by
// "Class.field", as the automation runner and the in-game editor do; the
// same field tables and codecs as the scene reader, so a value typed here
// means what it means in a scene file.

#include <string>
#include <string_view>

#include "platform/serial/Json.h"

namespace engine {

class Component;
class Engine;
class GameObject;
struct Field;

struct FieldAddress {
  Component* component = nullptr;
  const Field* field = nullptr;
  std::string error;  // set when either is missing
};

// The first component of class CLASS on `o` and its field FIELD.
FieldAddress FindField(GameObject& o, std::string_view classDotField);

// Sets the field from `value`; paths resolve in the running game (relative
// ones from `o`). Returns an error text, empty on success.
std::string SetField(Engine& engine, GameObject& o, const FieldAddress& at, const json::Value& value);

// A value as typed on a command line: JSON when it reads as JSON, else the
// text itself (so `Hello` and "\"Hello\"" both mean the text Hello).
json::Value LooseValue(std::string_view typed);

// Equal values, numbers within `tolerance` (lists and objects item by item).
bool NearlyEqual(const json::Value& a, const json::Value& b, double tolerance);

}  // namespace engine
