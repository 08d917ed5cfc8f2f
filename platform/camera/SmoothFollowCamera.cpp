/*
 * Places a chase camera from its target's pose. Init on an active camera and OnEnable snap to the
 * goal; LateUpdate blends toward it from the stored heading and height, or snaps while no
 * placement exists yet. Only those two values are smoothed: the target's position is used as it
 * is.
 */
#include "platform/camera/SmoothFollowCamera.h"

#include <algorithm>

#include "platform/camera/CameraSmoothing.h"
#include "platform/core/Engine.h"

namespace engine {

void SmoothFollowCamera::Init(GameObject* target) {
  target_ = target;
  placed_ = false;
  if (isActiveAndEnabled()) Place(true);
}

void SmoothFollowCamera::OnEnable() { Place(true); }

void SmoothFollowCamera::LateUpdate() { Place(!placed_); }

void SmoothFollowCamera::Place(bool snap) {
  GameObject* t = target_.get();
  if (!t) return;  // the camera stays where it is
  const Settings& s = settings_;
  const Transform& tt = t->transform();
  const Vec3 at = tt.position();

  const float wantHeading = HeadingOf(tt.forward(), heading_);
  const float wantHeight = at.y + s.height;
  if (snap) {
    heading_ = wantHeading;
    height_ = wantHeight;
  } else {
    const float dt = time().deltaTime;
    // The angle takes the short way across the 180 degree seam: from 170 to -170 it turns 20
    // degrees, not 340.
    heading_ = LerpAngle(heading_, wantHeading, DampFactor(s.rotationDamping, dt));
    height_ += (wantHeight - height_) * DampFactor(s.heightDamping, dt);
  }
  placed_ = true;

  const Quat turn = Quat::AngleAxis(heading_, Vec3::Up());
  Vec3 pos = at - turn * Vec3::Forward() * std::max(0.f, s.distance);
  // The flat offset left the target's own height in y; the smoothed one replaces it.
  pos.y = height_;
  const Vec3 look = at - pos;
  // Straight above or on the target: keep the heading and look along it.
  const Quat view = look.SqrLength() < 1e-10f ? turn : Quat::LookRotation(look, Vec3::Up());
  transform().SetPositionAndRotation(pos, view);
}

}  // namespace engine
