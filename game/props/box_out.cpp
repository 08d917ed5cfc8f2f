/*
 * Drives the pad with one endless coroutine that sets its height, its phase and its collider,
 * while the trigger handler only applies the force. The handler does not test the phase: it relies
 * on the coroutine to switch the collider off outside the rise. Awake has to find the collider
 * before the cycle can switch it.
 */
#include "game/props/box_out.h"

#include "game/props/ColliderBounds.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const engine::FieldTable* box_out::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<box_out>()
                                              .Add("launchSpeed", &box_out::launchSpeed)
                                              .Add("compressSpeed", &box_out::compressSpeed)
                                              .Add("frequency", &box_out::frequency)
                                              .Add("carBody", &box_out::carBody)
                                              .Add("hit", &box_out::hit)
                                              .Build();
  return &table;
}

void box_out::Awake() {
  box_ = gameObject().GetComponent<engine::BoxCollider>();
  if (!box_) log().Error("box_out on \"" + gameObject().name() + "\" has no box collider: it launches nothing");
}

void box_out::OnEnable() { StartCoroutine(Cycle()); }

void box_out::SetColliderOn(bool on) {
  if (box_) box_->setEnabled(on);
}

engine::Coroutine box_out::Cycle() {
  engine::Transform& t = transform();
  // An earlier run may have stopped in mid-rest with a part count and the collider off, so both
  // are reset. The height is not: the rise goes on from wherever the pad stands.
  counter_ = 0;
  SetColliderOn(true);
  for (;;) {
    phase_ = Phase::Rising;
    // From the bottom to the top is 0.561 m, about 0.56 s at speed 1. The speed must be positive
    // for the loop to end.
    while (t.localPosition().y < kTop) {
      engine::Vec3 p = t.localPosition();
      p.y += time().deltaTime * launchSpeed;
      t.SetLocalPosition(p);
      // Yields once per step; without it the whole rise would run within one frame.
      co_await engine::EndOfFrame();
    }
    SetColliderOn(false);
    phase_ = Phase::Sinking;
    while (t.localPosition().y > kBottom) {
      engine::Vec3 p = t.localPosition();
      p.y -= time().deltaTime * compressSpeed;
      t.SetLocalPosition(p);
      co_await engine::EndOfFrame();
    }
    phase_ = Phase::Resting;
    while (counter_ < frequency) {
      counter_ += time().deltaTime;
      co_await engine::EndOfFrame();
    }
    counter_ = 0;
    SetColliderOn(true);
  }
}

void box_out::OnTriggerEnter(const engine::Contact& other) {
  // A collider with no body has nothing to push.
  if (!other.collider || !other.rigidbody) return;
  // The push acts at the point of the collider's bounds nearest the pad, so away from the centre
  // of mass it also turns the body.
  const engine::Vec3 at = BoundsOf(*other.collider).ClosestPoint(transform().position());
  other.rigidbody->AddForceAtPosition({0, kLaunchForceY, 0}, at, engine::ForceMode::Force);
}

}  // namespace game
