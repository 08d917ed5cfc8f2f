/*
 * Moves its object from a single clock, `time`, which Update advances, compares with the two
 * limits and sets back to zero. The direction flag flips at that reset, so one cycle's travel is
 * followed by the same timing the other way.
 */
#include "game/props/WallsCollide.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const engine::FieldTable* WallsCollide::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<WallsCollide>()
                                              .Add("minlimit", &WallsCollide::minlimit)
                                              .Add("maxlimit", &WallsCollide::maxlimit)
                                              .Add("direction", &WallsCollide::direction)
                                              .Add("speed", &WallsCollide::speed)
                                              .Add("dooropen", &WallsCollide::dooropen)
                                              .Add("time", &WallsCollide::time)
                                              .Build();
  return &table;
}

void WallsCollide::Awake() {
  dooropen = true;
  startingposition = transform().position();
  rb = gameObject().GetComponent<engine::Rigidbody>();
}

void WallsCollide::Update() {
  // Qualified because the field `time` hides the inherited function of that name.
  const float dt = Behaviour::time().deltaTime;
  time += dt;
  // With limits 1 and 3 and a speed of 1, each cycle moves for about 2 s and covers about 2 m.
  if (time > minlimit) {
    engine::Transform& t = transform();
    const engine::Vec3 way = dooropen ? t.forward() : -t.forward();
    t.Translate(way * (dt * speed), true);
  }
  // Tested after the move, so the frame that ends a cycle still moves in the old direction.
  if (time > maxlimit) {
    time = 0;
    dooropen = !dooropen;
  }
}

}  // namespace game
