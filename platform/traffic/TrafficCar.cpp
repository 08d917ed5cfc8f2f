#include "platform/traffic/TrafficCar.h"

#include <cmath>

#include "platform/core/FieldTable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficContainer.h"

namespace engine {

const FieldTable* TrafficCar::fields() const {
  static const FieldTable table = FieldsOf<TrafficCar>()
                                      .Add("desiredSpeed", &IdmParams::desiredSpeed)
                                      .Add("timeHeadway", &IdmParams::timeHeadway)
                                      .Add("minGap", &IdmParams::minGap)
                                      .Add("maxAcceleration", &IdmParams::maxAcceleration)
                                      .Add("comfortBraking", &IdmParams::comfortBraking)
                                      .Add("length", &TrafficCar::length)
                                      .Add("width", &TrafficCar::width)
                                      .Add("height", &TrafficCar::height)
                                      .Build();
  return &table;
}

void TrafficCar::Bind(TrafficContainer& container, Rigidbody& body) {
  container_ = &container;
  body_ = &body;
}

Vec3 TrafficCar::velocity() const {
  if (state == State::Knocked && body_) return body_->velocity();
  return heading * speed;
}

void TrafficCar::OnCollisionEnter(const Collision& c) {
  if (state != State::Driving || !body_) return;
  // Only something that moves by itself sets a car tumbling (the player's car,
  // another tumbling car); kinematic neighbours and static scenery do not.
  Rigidbody* other = c.rigidbody.get();
  if (!other || other->isKinematic()) return;
  if (c.relativeVelocity.Length() < kKnockSpeed) return;
  // A kinematic body gives nothing in the step that met it: the hitter has
  // already bounced as off a wall. The car takes its share of the impact as
  // a perfectly plastic collision would give it, along the contact normal.
  Vec3 push;
  if (!c.contacts.empty()) {
    Vec3 n = c.contacts.front().normal;
    float closing = std::fabs(Dot(c.relativeVelocity, n));
    push = n * (closing * other->mass() / (other->mass() + body_->mass()));
  }
  Knock(push);
}

void TrafficCar::Knock(Vec3 push) {
  if (!body_) return;
  Vec3 v = heading * speed + push;
  state = State::Knocked;
  restSeconds = knockedSeconds = 0;
  holding = heldFrom = -1;
  speed = 0;
  body_->setKinematic(false);
  body_->SetVelocity(v);
  body_->WakeUp();
}

}  // namespace engine
