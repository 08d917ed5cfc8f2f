/*
 * Converts vehicle classes and the ride clock between their structs and JSON objects. Both readers
 * work on a copy and hand it over only when every key was accepted, and they return an empty
 * string for success or a message for the first error.
 */
#include "game/taxi/VehicleClass.h"

#include "platform/ui/Text.h"

namespace engine {

std::string FieldCodec<game::VehicleClass>::Read(const json::Value& v, game::VehicleClass& out,
                                                 const FieldContext& ctx) {
  if (!v.isObject()) return "expected an object with a vehicle class";
  // Starts from the current values, so keys left out keep them: {"pickTime": 40} changes that one
  // field. If a later key fails, out is untouched, including the fields already read.
  game::VehicleClass next = out;
  for (const auto& [key, value] : v.members) {
    std::string e;
    if (key == "classTitle") e = FieldCodec<std::string>::Read(value, next.classTitle, ctx);
    else if (key == "classTag") e = FieldCodec<int>::Read(value, next.classTag, ctx);
    else if (key == "pickTime") e = FieldCodec<float>::Read(value, next.pickTime, ctx);
    else if (key == "dropTime") e = FieldCodec<float>::Read(value, next.dropTime, ctx);
    else if (key == "carCrash") e = FieldCodec<bool>::Read(value, next.carCrash, ctx);
    else if (key == "tipValue") e = FieldCodec<int>::Read(value, next.tipValue, ctx);
    else return "a vehicle class has no \"" + key + "\"";
    // Puts the key in front of the nested message, so the error tells which field was wrong.
    if (!e.empty()) return key + ": " + e;
  }
  out = next;
  return {};
}

// The keys must be the ones Read knows, since it rejects others; a new field has to be added in
// both places.
json::Value FieldCodec<game::VehicleClass>::Write(const game::VehicleClass& v) {
  json::Value o = json::Value::Object();
  o.Add("classTitle", FieldCodec<std::string>::Write(v.classTitle));
  o.Add("classTag", FieldCodec<int>::Write(v.classTag));
  o.Add("pickTime", FieldCodec<float>::Write(v.pickTime));
  o.Add("dropTime", FieldCodec<float>::Write(v.dropTime));
  o.Add("carCrash", FieldCodec<bool>::Write(v.carCrash));
  o.Add("tipValue", FieldCodec<int>::Write(v.tipValue));
  return o;
}

// Follows the same all-or-nothing rule as the vehicle class. The clock's text is a reference to a
// scene object, read by its own codec with the context passed on.
std::string FieldCodec<game::RideTime>::Read(const json::Value& v, game::RideTime& out, const FieldContext& ctx) {
  if (!v.isObject()) return "expected an object with the ride clock";
  game::RideTime next = out;
  for (const auto& [key, value] : v.members) {
    std::string e;
    if (key == "timerText") e = FieldCodec<Ref<Text>>::Read(value, next.timerText, ctx);
    else if (key == "timeForEachRide") e = FieldCodec<float>::Read(value, next.timeForEachRide, ctx);
    else if (key == "remainingTime") e = FieldCodec<float>::Read(value, next.remainingTime, ctx);
    else return "the ride clock has no \"" + key + "\"";
    if (!e.empty()) return key + ": " + e;
  }
  out = next;
  return {};
}

// Writes remainingTime as it stands, so a clock saved in mid-ride keeps its current seconds.
json::Value FieldCodec<game::RideTime>::Write(const game::RideTime& v) {
  json::Value o = json::Value::Object();
  o.Add("timerText", FieldCodec<Ref<Text>>::Write(v.timerText));
  o.Add("timeForEachRide", FieldCodec<float>::Write(v.timeForEachRide));
  o.Add("remainingTime", FieldCodec<float>::Write(v.remainingTime));
  return o;
}

}  // namespace engine
