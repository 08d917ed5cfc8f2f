#pragma once
// Drives the current parking level along its solution path (or a ring
// level through its rings) with the same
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
class LevelManager;
class MobileInput;

class Autopilot {
 public:
  static constexpr float kCruise = 4;          // m/s between path points
  static constexpr float kReverseCruise = 2.5f;  // m/s backing up
  static constexpr float kApproachGain = 0.6f; // m/s of wanted speed per metre left
  static constexpr float kFullLockDegrees = 30;  // heading error that calls for full lock
  static constexpr float kLookAhead = 3.5f;        // m along the path to aim at
  static constexpr float kReverseLookAhead = 2.5f; // m, backing up
  static constexpr float kStopped = 0.25f;       // m/s counted as standing
  static constexpr float kArrived = 0.3f;        // m from the end point
  static constexpr float kTurnArrived = 0.8f;    // m from a point where the gear changes
  // Blocked (no metre gained for kStuckFrames), it pulls the other way for
  // kShuntDistance with the wheel straight, as a driver would, then retries.
  static constexpr int kStuckFrames = 90;
  static constexpr float kShuntDistance = 1.5f;  // m
  static constexpr int kShuntFrames = 180;       // gives up a shunt that goes nowhere
  static constexpr int kShuntsPerLeg = 1;        // then the way is taken as blocked

  enum class State { Driving, Parked, Failed };  // Parked: the level is won

  // False when the scene has no level, car, controls or path to drive.
  bool Begin(engine::Engine& e, std::string* why);
  State Step();
  State state() const { return state_; }
  // Steps and runs `frame` until the level is decided or `maxFrames` have
  // passed; the state afterwards says which.
  State Run(const std::function<void()>& frame, int64_t maxFrames);

 private:
  engine::Engine* e_ = nullptr;
  engine::Ref<GameHandler> gh_;     // a parking level's controller, or
  engine::Ref<LevelManager> rings_;  // a ring course's
  engine::Ref<engine::GameObject> car_;
  engine::Ref<MobileInput> controls_;
  // A leg runs from path point legStart_ to legEnd_, all in one direction;
  // seg_ is the segment (seg_, seg_ + 1) the car is alongside.
  void BeginLeg(size_t start);

  std::vector<engine::Vec3> path_;
  std::vector<bool> reverse_;  // per point: reached backing up
  size_t legStart_ = 0;
  size_t legEnd_ = 0;
  size_t seg_ = 0;
  int stillFrames_ = 0;
  // Progress on the leg: the least distance left seen, and for how many
  // frames it has not shrunk.
  float bestLeft_ = 0;
  int stuckFrames_ = 0;
  int shuntFrames_ = 0;  // > 0 while pulling away from what blocks the car
  int shuntsLeft_ = 0;
  engine::Vec3 shuntFrom_{};
  void SetLegGear(bool reversed);
  State state_ = State::Driving;
};

}  // namespace game
