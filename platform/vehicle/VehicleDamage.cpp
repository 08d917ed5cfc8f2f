#include "platform/vehicle/VehicleDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// A strength of zero would make every touch infinitely damaging.
constexpr float kMinStrength = 0.01f;
}  // namespace

void VehicleDamage::Awake() {
  if (hookSet_) return;
  for (const auto& c : gameObject().components()) {
    if (auto* h = dynamic_cast<CrashHook*>(c.get())) {
      SetHook(h);
      hookSet_ = false;  // found, not chosen: a later Awake may look again
      return;
    }
  }
}

void VehicleDamage::SetHook(CrashHook* hook) {
  hook_ = hook;
  auto* obj = dynamic_cast<Object*>(hook);
  hookIsObject_ = obj != nullptr;
  hookLife_ = obj;
  hookSet_ = true;
}

CrashHook* VehicleDamage::hook() const {
  if (hookIsObject_ && !hookLife_) return nullptr;
  return hook_;
}

void VehicleDamage::SetTotalDamage(float d) { totalDamage_ = std::isfinite(d) ? std::max(d, 0.f) : 0.f; }

float VehicleDamage::ImpactSpeed(const Collision& c, const ContactPoint& p) {
  // The sign depends on which side the physics puts the normal; a hit is a
  // hit either way.
  float s = std::fabs(Dot(c.relativeVelocity, p.normal.Normalized()));
  return std::isfinite(s) ? s : 0.f;
}

bool VehicleDamage::IsDamaging(const ContactPoint& p, const Collision& c) const {
  return ImpactSpeed(c, p) > minImpactSpeed;
}

void VehicleDamage::OnCollisionEnter(const Collision& c) {
  double now = time().timeSinceLevelLoad;
  if (now - lastHitTime_ < minSecondsBetweenHits) return;

  float hardest = 0;
  for (const ContactPoint& p : c.contacts)
    if (IsDamaging(p, c)) hardest = std::max(hardest, ImpactSpeed(c, p));
  if (hardest <= 0) return;

  lastHitTime_ = now;
  ++hits_;
  totalDamage_ += (hardest - minImpactSpeed) * std::max(damageFactor, 0.f) / std::max(strength, kMinStrength);

  // The hook may destroy this car, or switch hooks, from inside a call.
  Ref<VehicleDamage> self(this);
  for (const ContactPoint& p : c.contacts) {
    if (!IsDamaging(p, c)) continue;
    CrashHook* h = hook();
    if (!h) break;
    h->OnDamagingContact(*this, p);
    if (!self) return;
  }
  if (CrashHook* h = hook()) h->CrashDetect(*this);
}

}  // namespace engine
