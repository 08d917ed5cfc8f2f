#pragma once
// One AI car of the traffic: where it is on the road network and how it
// drives. Its container moves it along its lane every fixed step as a
// kinematic body; the player can hit it, and a hit turns it into a dynamic
// body that tumbles until it comes to rest, then it rejoins the nearest lane
// or is taken off the road (its container keeps it for the next spawn).

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/traffic/Idm.h"

namespace engine {

class Rigidbody;
class TrafficContainer;
class FieldTable;

// The driver's settings (IdmParams) are the car's own published fields.
class TrafficCar final : public Behaviour, public IdmParams {
 public:
  enum class State { Parked, Driving, Knocked };

  static constexpr float kKnockSpeed = 0.5f;      // m/s of impact that sets a car tumbling
  static constexpr float kRestSpeed = 0.3f;       // m/s and rad/s under which a tumbling car is still
  static constexpr float kRestSeconds = 0.75f;    // still this long: at rest
  static constexpr float kMaxKnockedSeconds = 15; // a car still moving by then is taken away
  static constexpr float kRejoinDistance = 3.f;   // m from a lane's centre line to drive on again
  static constexpr float kUprightCos = 0.9f;      // its up axis within about 25 degrees of vertical

  // Scene-set or left at these values.
  float length = 4.4f;  // m, bumper to bumper
  float width = 1.8f;   // m
  float height = 1.5f;  // m

  // Run state, written by the container.
  State state = State::Parked;
  int lane = -1;
  float s = 0;         // m along the lane, of the car's centre
  float speed = 0;     // m/s along the lane
  int nextLane = -1;   // where it goes at the lane's end, chosen on entering the lane
  int holding = -1;    // junction it is crossing, -1
  int heldFrom = -1;   // the lane it entered that junction from
  float waitSeconds = 0;  // s stood at a junction's line, waiting for a gap
  float restSeconds = 0, knockedSeconds = 0;
  Vec3 heading{0, 0, 1};

  std::string_view typeName() const override { return "TrafficCar"; }
  const FieldTable* fields() const override;
  void OnCollisionEnter(const Collision& c) override;

  IdmParams& driver() { return *this; }
  const IdmParams& driver() const { return *this; }
  Rigidbody* body() const { return body_; }
  TrafficContainer* container() const { return container_.get(); }
  void Bind(TrafficContainer& container, Rigidbody& body);
  // The velocity others see, m/s world.
  Vec3 velocity() const;
  // Sets the car tumbling with its present velocity plus `push` (m/s, world).
  void Knock(Vec3 push = {});

 private:
  Rigidbody* body_ = nullptr;  // on this object; lives as long as we do
  Ref<TrafficContainer> container_;
};

}  // namespace engine
