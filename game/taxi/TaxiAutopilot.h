#pragma once
// Drives a taxi ride with the player's controls: accepts the offer, follows
// the road network's lanes to the passenger, stands at the marker until the
// stay is done, then on to the destination, until the ride is complete or
// the time trial's clock runs out. It keeps to its lane, slows for corners,
// stops behind AI cars in its way and lets cross traffic through a junction
// before entering it. One Step() per frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class RoadNetwork;
class TrafficContainer;
}  // namespace engine

namespace game {

class MobileInput;
class TaxiMode;

class TaxiAutopilot {
 public:
  static constexpr float kCruise = 11;       // m/s on a straight: the city's streets' limit
  static constexpr float kCornerSpeed = 4;   // m/s through a turn
  static constexpr float kBendLook = 20;     // m ahead where a turn starts the slowing down
  static constexpr float kLookAhead = 6;     // m along the route to aim at
  static constexpr float kFullLockDegrees = 30;
  static constexpr float kStopped = 0.3f;    // m/s counted as standing
  static constexpr float kTrafficGap = 14;   // m: an AI car this close ahead stops the taxi
  static constexpr float kTrafficWidth = 3;  // m either side of the route counted as in the way
  static constexpr float kCloseGap = 6;     // m: never creeps on closer than this
  static constexpr float kJunctionLook = 12;     // m ahead: a junction this near is looked into first
  static constexpr float kJunctionApproach = 14; // m beyond a junction's edge where a moving car counts
  static constexpr float kMovingSpeed = 1.5f;    // m/s
  static constexpr float kPatienceSeconds = 6;  // then it creeps on past a car that waits for it

  enum class State { Driving, Complete, TimeOver, Failed };

  // False (with the reason) when the scene has no ride controller, car,
  // controls or roads.
  bool Begin(engine::Engine& e, std::string* why);
  State Step();
  State state() const { return state_; }
  State Run(const std::function<void()>& frame, int64_t maxFrames);
  // The route's points, metres.
  const std::vector<engine::Vec3>& route() const { return route_; }

  // The route along the lanes from `from` to the lane point nearest `to`
  // (shortest by length); empty when the lanes do not join them.
  static std::vector<engine::Vec3> Plan(const engine::RoadNetwork& roads, engine::Vec3 from, engine::Vec3 heading,
                                        engine::Vec3 to);

 private:
  bool TrafficAhead(engine::Vec3 pos, engine::Vec3 travel, float gap) const;
  // A junction just ahead holds or is about to get an AI car.
  bool JunctionBusy(engine::Vec3 pos, engine::Vec3 ahead) const;
  engine::Engine* e_ = nullptr;
  engine::Ref<TaxiMode> taxi_;
  engine::Ref<engine::GameObject> car_;
  engine::Ref<MobileInput> controls_;
  engine::Ref<engine::TrafficContainer> traffic_;
  const engine::RoadNetwork* roads_ = nullptr;
  engine::Ref<engine::GameObject> target_;  // the marker the route leads to
  std::vector<engine::Vec3> route_;
  size_t seg_ = 0;
  float waited_ = 0;  // s stood for traffic
  State state_ = State::Driving;
};

}  // namespace game
