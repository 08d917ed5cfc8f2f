#pragma once
// Decides which collisions hurt the car and keeps the running damage total
// (for crash counts now and visual deformation later). A collision is
// damaging when the other body's speed along a contact normal exceeds
// minImpactSpeed and the last damaging hit is at least minSecondsBetweenHits
// old. The game's CrashHook then hears about each hard contact point and,
// once, about the crash.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/vehicle/CrashHook.h"

namespace engine {

class VehicleDamage : public Behaviour {
 public:
  std::string_view typeName() const override { return "VehicleDamage"; }
  const FieldTable* fields() const override;

  float minImpactSpeed = 4;         // m/s along the contact normal
  float damageFactor = 1;           // damage per m/s of impact speed above the threshold
  float strength = 1;               // divides the damage: a sturdier car wears slower
  float minSecondsBetweenHits = 1;  // one crash is not counted as many while the bodies bounce
  // The hook's own clock, seconds since level load: when it last counted a
  // crash (e.g. to give the player a grace period). VehicleDamage never
  // writes it; the gap between damaging hits is timed separately.
  float lastCrashTime = 0;

  // Finds the hook among this object's behaviours unless one was set.
  void Awake() override;
  void OnCollisionEnter(const Collision& c) override;

  // Null clears it. A hook that is an engine object is dropped once it is destroyed.
  void SetHook(CrashHook* hook);
  CrashHook* hook() const;

  float totalDamage() const { return totalDamage_; }
  void SetTotalDamage(float d);  // repairs set it back, e.g. to 0
  int damagingHits() const { return hits_; }

  // Speed along the normal of one contact, m/s; 0 for anything not finite.
  static float ImpactSpeed(const Collision& c, const ContactPoint& p);
  bool IsDamaging(const ContactPoint& p, const Collision& c) const;

 private:
  CrashHook* hook_ = nullptr;
  Ref<Object> hookLife_;     // set when the hook is an engine object
  bool hookIsObject_ = false;
  bool hookSet_ = false;     // set explicitly: Awake leaves it alone
  float totalDamage_ = 0;
  int hits_ = 0;
  // When the last damaging hit was, for minSecondsBetweenHits; apart from
  // lastCrashTime, which belongs to the hook. Seconds since level load.
  double lastHitTime_ = -1e9;
};

}  // namespace engine
