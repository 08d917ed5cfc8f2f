#pragma once
// A parking level as a designer writes it: one JSON text file per level,
// read into a plain record. Reading checks everything a level needs before
// the game touches it, so a bad file gives clear errors (naming the file and
// the field, or the line for a syntax error) instead of a broken level.
//
// The file's keys (positions in metres, yaw in degrees about +y):
//   "level"      integer 0..39, required
//   "name"       string, optional
//   "start"      {"position": [x,y,z], "yaw": deg}, required
//   "bay"        {"position": [x,y,z], "yaw": deg}, required
//   "parkedCars" [{"position": [x,y,z], "yaw": deg}, ...], optional
//   "props"      [{"type": "Cone", "position": [x,y,z], "yaw": deg}, ...], optional
//   "obstacles"  [{"name": "Barrier", "fatal": bool, "position": [x,y,z],
//                  "size": [x,y,z]}, ...], optional
//   "walls"      [{"position": [x,y,z], "size": [x,y,z], "yaw": deg}, ...], optional
//   "pieces"     [{"template": "Barrier Gate", "name": "Gate", "position": [x,y,z],
//                  "yaw": deg, "set": {"[Child/]Class.field": value, ...}}, ...],
//                optional: registered templates (the moving obstacles and props),
//                their fields set as in a scene file's "set"
//   "star"       {"position": [x,y,z]}, optional
//   "finish"     {"position": [x,y,z], "size": [x,y,z]}, optional
//   "solution"   [[x,z], [x,z], ...] at least two points, optional; a
//                point reached backing up is {"at": [x,z], "reverse": true}
// "yaw" may be left out (0) and so may "fatal" (false), an obstacle's
// "name" ("Obstacle") and a piece's "name" (its template's). Obstacles turn
// with "yaw" too. Whether a piece's template and fields exist is known only
// to a running game: the level's builder reports those with the same
// FILE: field: message form. Any other key is an error, so a typo is never ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/GameHandler.h"
#include "platform/core/Math.h"

namespace content {

struct LevelPose {
  engine::Vec3 position;  // metres, local to the level root
  float yaw = 0;          // degrees about +y
};

struct LevelProp {
  game::GameHandler::PropType type = game::GameHandler::PropType::None;
  LevelPose pose;
};

struct LevelBox {
  std::string name;       // obstacles only; walls are named by the builder
  bool fatal = false;     // obstacles only: touching it fails the level
  engine::Vec3 position;  // metres, the box's centre
  engine::Vec3 size;      // metres, full edge lengths, each > 0
  float yaw = 0;          // degrees about +y; walls and obstacles only
};

// A registered template placed in the level, with field values as a scene
// file's "set" gives them.
struct LevelPiece {
  struct Setting {
    std::string key;    // "[Child/Path/]Class.field"
    std::string value;  // the value's JSON text, read by the field's codec when built
  };
  std::string templateName;
  std::string name;  // empty: the template's own
  LevelPose pose;
  std::vector<Setting> set;
};

struct LevelPoint2 {
  float x = 0, z = 0;  // metres on the ground plane
  bool reverse = false;  // solution points only: driven to in reverse gear
};

struct LevelData {
  static constexpr int kMinLevel = 0;
  static constexpr int kMaxLevel = 39;

  std::string source;  // the name errors start with (the file's)

  int level = 0;
  std::string name;
  LevelPose start;
  LevelPose bay;
  std::vector<LevelPose> parkedCars;
  std::vector<LevelProp> props;
  std::vector<LevelBox> obstacles;
  std::vector<LevelBox> walls;
  std::vector<LevelPiece> pieces;
  std::optional<engine::Vec3> star;  // metres
  std::optional<LevelBox> finish;
  std::vector<LevelPoint2> solution;  // empty when the file has none
};

struct LevelFileResult {
  std::optional<LevelData> level;   // set only when `errors` is empty
  std::vector<std::string> errors;  // each starts with the file's name
};

// Larger files are refused unread: a level is a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = 1024 * 1024;

// Parses level text; `sourceName` (usually the file's name) starts every error.
LevelFileResult ParseLevel(std::string_view text, std::string_view sourceName);

// Reads and parses a level file. A missing, unreadable, non-regular or
// oversized file gives an error, never a crash.
LevelFileResult LoadLevelFile(const std::string& path);

// The file spelling of a prop type ("Cone", ...); "None" for None.
std::string_view PropTypeName(game::GameHandler::PropType t);

}  // namespace content
