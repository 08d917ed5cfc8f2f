/*
 * Keeps two separate tallies of the car's damage. OnDamagingContact raises stored statistics
 * through Prefs, while CrashDetect raises the static GameHandler::crashCount, which belongs to no
 * single car.
 */
#include "game/levels/VehicleCrashHook.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleDamage.h"

namespace game {

void VehicleCrashHook::OnDamagingContact(engine::VehicleDamage&, const engine::ContactPoint& contact) {
  engine::Collider* other = contact.otherCollider.get();
  // A contact with no other collider has no name to compare and is still counted.
  if (other && other->gameObject().name() == kTerrain) return;
  auto& prefs = Prefs(*this);
  prefs.SetFloat(keys::Crash, prefs.GetFloat(keys::Crash, 0) + 1);
  prefs.SetFloat(keys::TotalCrash, prefs.GetFloat(keys::TotalCrash, 0) + 1);
}

void VehicleCrashHook::CrashDetect(engine::VehicleDamage& damage) {
  double now = engine().time().timeSinceLevelLoad;
  int& count = GameHandler::crashCount;
  // With lastCrashTime at 0, a crash at 0.8 s is ignored and one at 1.2 s counts. Counts 0 to 2
  // may rise, so the total stops at 3.
  if (!(now > damage.lastCrashTime + kGraceSeconds) || count < 0 || count > 2) return;
  log().Info("Enter");
  ++count;
  log().Info("Crash Count " + std::to_string(count));
  if (count == GameHandler::kMaxCrashes) damage.lastCrashTime = static_cast<float>(now);
}

}  // namespace game
