#pragma once
// A level seen from above, drawn while its autopilot drives it: every box
// collider of the level (walls grey, fatal obstacles red, triggers as thin
// outlines, pieces orange, parked cars slate, props white) where it stood at the start, the
// paths the moving ones took (yellow), the bay, the star, the solution path
// (blue forward, magenta backing up) and where the car went (green). A
// designer sees the course without playing it.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}

namespace levelcheck {

class LevelMap {
 public:
  static constexpr float kPixelsPerMetre = 6;

  // The level's state before the car moves: what is under its root, and
  // what its markers placed in the scene (the bay, parked cars, props).
  void Begin(engine::Engine& e, engine::GameObject& levelRoot, engine::GameObject* car);
  // Once every few frames while the level plays.
  void Sample();
  // Writes the picture; false with `error` set when it cannot.
  bool Write(const std::filesystem::path& file, std::string& error) const;

 private:
  enum class Kind { Wall, Fatal, Trigger, Moving, Bay, Car, Prop };
  void AddBoxes(engine::GameObject& under, Kind kind);
  struct Shape {
    Kind kind;
    engine::Vec3 corners[4];  // world, on the ground plane
  };
  struct Track {
    engine::Ref<engine::GameObject> object;  // null once the piece removed itself
    std::vector<engine::Vec3> points;
  };
  std::vector<Shape> shapes_;
  std::vector<Track> tracks_;
  std::vector<engine::Vec3> solution_;
  std::vector<bool> reverse_;
  std::vector<engine::Vec3> carPath_;
  engine::Vec3 star_{};
  bool hasStar_ = false;
  engine::Ref<engine::GameObject> car_;
};

}  // namespace levelcheck
