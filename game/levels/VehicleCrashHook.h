#pragma once
// The game's side of the vehicle's damage component: counts damaging contacts
// for the statistics and damaging collisions for the run's crash count.

#include "platform/core/Behaviour.h"
#include "platform/vehicle/CrashHook.h"

namespace game {

class VehicleCrashHook : public engine::Behaviour, public engine::CrashHook {
 public:
  static constexpr std::string_view kTerrain = "terrain";  // hits on it are not the driver's fault
  static constexpr double kGraceSeconds = 1;  // after level load and after the last counted crash

  std::string_view typeName() const override { return "VehicleCrashHook"; }
  void OnDamagingContact(engine::VehicleDamage& damage, const engine::ContactPoint& contact) override;
  void CrashDetect(engine::VehicleDamage& damage) override;
};

}  // namespace game
