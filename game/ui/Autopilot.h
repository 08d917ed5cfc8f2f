#pragma once
// Drives the current parking level along its solution path with the same
// controls a player uses: the start button, the gear selector, the throttle
// slider, the steering wheel and the handbrake. It steers toward the next
// path point, slows down as the end nears, stops with the handbrake and
// shifts to park. One Step() per frame, before the frame runs.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class GameHandler;
class MobileInput;

class Autopilot {
 public:
  static constexpr float kCruise = 4;          // m/s between path points
  static constexpr float kApproachGain = 0.6f; // m/s of wanted speed per metre left
  static constexpr float kFullLockDegrees = 30;  // heading error that calls for full lock
  static constexpr float kPointReached = 2.5f;   // m: move on to the next point
  static constexpr float kStopped = 0.25f;       // m/s counted as standing
  static constexpr float kArrived = 0.3f;        // m from the end point

  enum class State { Driving, Parked, Failed };

  // False when the scene has no level, car, controls or path to drive.
  bool Begin(engine::Engine& e, std::string* why);
  State Step();
  State state() const { return state_; }
  // Steps and runs `frame` until the level is decided or `maxFrames` have
  // passed; the state afterwards says which.
  State Run(const std::function<void()>& frame, int64_t maxFrames);

 private:
  engine::Engine* e_ = nullptr;
  engine::Ref<GameHandler> gh_;
  engine::Ref<MobileInput> controls_;
  std::vector<engine::Vec3> path_;
  size_t next_ = 0;
  int stillFrames_ = 0;
  State state_ = State::Driving;
};

}  // namespace game
