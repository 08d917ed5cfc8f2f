#pragma once
// Reading a road network from its JSON file. The format, with metres and
// metres per second:
//
//   {"lanes": [
//      {"id": "north-in", "points": [[0, 0, -120], [0, 0, -6]], "speedLimit": 12,
//       "next": ["east-out", "north-out"]}],
//    "junctions": [
//      {"id": "centre", "at": [0, 0, 0], "radius": 8, "gapSeconds": 4,
//       "approaches": [{"lane": "north-in", "giveWay": false},
//                      {"lane": "west-in", "giveWay": true}]}]}
//
// A lane's `next` lanes must start where it ends (within kJoinTolerance);
// `radius` and `gapSeconds` may be left out. The reader is strict: every
// mistake (an unknown key, a wrong type, a lane that names no lane, a lane
// with fewer than two points) is reported as "FILE:LINE: message", and a file
// with any mistake gives no network, so traffic never drives on half a map.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/traffic/RoadNetwork.h"

namespace engine {

struct RoadFileResult {
  std::shared_ptr<const RoadNetwork> network;  // null when there were errors
  std::vector<std::string> errors;             // "FILE:LINE: message"
};

inline constexpr float kJoinTolerance = 1.0f;  // metres between a lane's end and the next one's start

// `name` is what messages call the file (its path inside the content folder).
RoadFileResult ReadRoadText(std::string_view text, const std::string& name);
RoadFileResult ReadRoadFile(const std::string& path, const std::string& name);

}  // namespace engine
