#include "game/taxi/TexiModeValues.h"

#include <utility>

namespace engine {
namespace {

using Member = float game::TexiModeValues::*;
constexpr std::pair<const char*, Member> kMembers[] = {
    {"cashPerKM", &game::TexiModeValues::cashPerKM},
    {"cashPerMeter", &game::TexiModeValues::cashPerMeter},
    {"timeForEachRide", &game::TexiModeValues::timeForEachRide},
    {"timeStayOnMark", &game::TexiModeValues::timeStayOnMark},
    {"rideCompelteTime", &game::TexiModeValues::rideCompelteTime},
};

}  // namespace

std::string FieldCodec<game::TexiModeValues>::Read(const json::Value& v, game::TexiModeValues& out,
                                                   const FieldContext& ctx) {
  if (!v.isObject()) return "expected an object of taxi values";
  game::TexiModeValues next = out;
  for (const auto& [key, value] : v.members) {
    const Member* member = nullptr;
    for (const auto& [name, m] : kMembers)
      if (key == name) member = &m;
    if (!member) return "taxi values have no \"" + key + "\"";
    if (std::string e = FieldCodec<float>::Read(value, next.*(*member), ctx); !e.empty()) return key + ": " + e;
  }
  out = next;
  return {};
}

json::Value FieldCodec<game::TexiModeValues>::Write(const game::TexiModeValues& v) {
  json::Value o = json::Value::Object();
  for (const auto& [name, m] : kMembers) o.Add(name, FieldCodec<float>::Write(v.*m));
  return o;
}

}  // namespace engine
