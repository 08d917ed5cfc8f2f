#pragma once
// A ring level's course as a designer writes it: content/rings/ring_N.json
// for ring level N (the scene "Ring Level N").
//
//   {"ring": N, "rings": [[x, z], [x, z], ...]}
//
// "ring" is the course's number and must match the file's name; "rings"
// are the ring centres on the ground in metres, in driving order, at least
// two (the car starts at the first facing the second), each at least
// kMinSpacing from the one before so it can face the next. Any other key is
// an error. Problems come as "FILE:LINE: message".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace content {

struct RingCourse {
  int number = 0;                   // ring level N
  std::string name;                 // the scene's name, "Ring Level N"
  std::vector<engine::Vec3> rings;  // ring centres in metres (y = 0), in driving order
};

struct RingCourseResult {
  std::optional<RingCourse> course;  // set only when `errors` is empty
  std::vector<std::string> errors;   // "FILE:LINE: message"
};

struct RingCourseFile {
  static constexpr float kMinSpacing = 1;  // metres between one ring and the next
  static constexpr int kMaxRings = 200;

  static std::string SceneName(int number);
  // `expectedNumber` is the N of the file's name; 0 skips that check.
  static RingCourseResult Parse(std::string_view text, std::string_view sourceName, int expectedNumber);
  static RingCourseResult Load(const std::filesystem::path& path, int expectedNumber);
};

}  // namespace content
