/*
 * Binds the level and driving behaviour classes to the names they are registered under, one Add
 * per class in a single pass over the registry passed in.
 */
#include "game/levels/LevelClasses.h"

#include "game/levels/CarSound.h"
#include "game/levels/DestinationCollisionDetection.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/GameControl.h"
#include "game/levels/GameHandler.h"
#include "game/levels/GearBox.h"
#include "game/levels/IdealCar.h"
#include "game/levels/InitIdealCars.h"
#include "game/levels/LevelFail.h"
#include "game/levels/LevelHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSolution.h"
#include "game/levels/ParkingPosition.h"
#include "game/levels/PickUp.h"
#include "game/levels/PrakingLightsEffects.h"
#include "game/levels/RideCompelte.h"
#include "game/levels/VehicleCollision.h"
#include "game/levels/VehicleCrashHook.h"
#include "game/levels/VehicleMenu.h"
#include "game/levels/VehicleLamps.h"
#include "game/levels/VehicleStart.h"
#include "platform/core/ClassRegistry.h"

namespace game {

// A new behaviour for scene files needs both its include above and an Add here.
void RegisterLevelClasses(engine::ClassRegistry& r) {
  r.Add<CarSound>("CarSound");
  r.Add<DestinationCollisionDetection>("DestinationCollisionDetection");
  r.Add<DirectionalArrowScript>("DirectionalArrowScript");
  r.Add<GameControl>("GameControl");
  // For GameHandler, GearBox, IdealCar and InitIdealCars the string equals what typeName()
  // returns, so keep the two in step when renaming.
  r.Add<GameHandler>("GameHandler");
  r.Add<GearBox>("GearBox");
  r.Add<IdealCar>("IdealCar");
  r.Add<InitIdealCars>("InitIdealCars");
  r.Add<LevelFail>("LevelFail");
  r.Add<LevelHandler>("LevelHandler");
  r.Add<LevelManager>("LevelManager");
  r.Add<LevelSolution>("LevelSolution");
  r.Add<ParkingPosition>("ParkingPosition");
  r.Add<PickUp>("PickUp");
  // The string is separate from the C++ type name: renaming the class leaves it as it is, while
  // correcting its spelling here would also mean changing the scene data that uses it.
  r.Add<PrakingLightsEffects>("PrakingLightsEffects");
  r.Add<RideCompelte>("RideCompelte");
  r.Add<VehicleCollision>("VehicleCollision");
  r.Add<VehicleCrashHook>("VehicleCrashHook");
  r.Add<VehicleMenu>("VehicleMenu");
  r.Add<VehicleLamps>("VehicleLamps");
  r.Add<VehicleStart>("VehicleStart");
}

}  // namespace game
