#pragma once
// What the game does when the car is hit hard: implemented by one of the
// car's own behaviours (sparks and sounds per contact, crash counting and
// the level's reaction once per crash).

#include "platform/core/Contact.h"

namespace engine {

class VehicleDamage;

class CrashHook {
 public:
  virtual ~CrashHook() = default;
  // Once for every contact point of a damaging collision.
  virtual void OnDamagingContact(VehicleDamage& damage, const ContactPoint& contact) = 0;
  // Once per damaging collision, after its contacts.
  virtual void CrashDetect(VehicleDamage& damage) = 0;
};

}  // namespace engine
