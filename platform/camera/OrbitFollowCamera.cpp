#include "platform/camera/OrbitFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraSmoothing.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

float Axis(float v) { return std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f); }

float Wrap180(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

}  // namespace

void OrbitFollowCamera::Init(GameObject* target) {
  target_ = target;
  yaw_ = 0;
  pitch_ = 0;
  placed_ = false;
  if (isActiveAndEnabled()) Place(true);
}

void OrbitFollowCamera::Orbit(float dx, float dy) {
  const float dt = time().deltaTime;
  yaw_ = Wrap180(yaw_ + Axis(dx) * settings_.xSpeed * dt);
  pitch_ += Axis(dy) * settings_.ySpeed * dt;
  // Clamped on every use as well, since the limits may change at any time.
  pitch_ = std::clamp(pitch_, std::min(settings_.minPitch, settings_.maxPitch),
                      std::max(settings_.minPitch, settings_.maxPitch));
}

void OrbitFollowCamera::OnEnable() { Place(true); }

void OrbitFollowCamera::LateUpdate() { Place(!placed_); }

void OrbitFollowCamera::Place(bool snap) {
  GameObject* t = target_.get();
  if (!t) return;  // the camera stays where it is
  const Settings& s = settings_;
  const Transform& tt = t->transform();

  // The frame the camera follows: the target's whole orientation, or only
  // its heading when the view stays flat.
  const Quat rot = tt.rotation();
  heading_ = HeadingOf(rot * Vec3::Forward(), heading_);
  const Quat goal = s.stayFlat ? Quat::AngleAxis(heading_, Vec3::Up()) : rot;
  if (snap) {
    pivot_ = tt.position();
    frame_ = goal;
  } else {
    const float k = DampFactor(s.damping, time().deltaTime);
    pivot_ = Lerp(pivot_, tt.position(), k);
    frame_ = Slerp(frame_, goal, k);
  }
  placed_ = true;

  const float lo = std::min(s.minPitch, s.maxPitch);
  const float hi = std::max(s.minPitch, s.maxPitch);
  pitch_ = std::clamp(pitch_, lo, hi);
  const Quat orbit = frame_ * Quat::Euler(pitch_, yaw_, 0);
  const Vec3 up = frame_ * Vec3::Up();
  const float distance = std::max(0.f, s.distance);
  const Vec3 pos = pivot_ + orbit * Vec3{0, 0, -distance} + up * s.height;
  const Vec3 look = pivot_ - pos;
  // On top of the target (distance and height 0) there is nothing to look
  // at; face the way the orbit points instead.
  const Quat view = look.SqrLength() < 1e-10f ? orbit : Quat::LookRotation(look, up);
  transform().SetPositionAndRotation(pos, view);
}

}  // namespace engine
