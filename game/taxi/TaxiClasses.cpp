/*
 * Ties the type names found in scene files to the C++ behaviours of the taxi, mission and traffic
 * code, so that the registry can make them by name.
 */
#include "game/taxi/TaxiClasses.h"

#include "game/taxi/CarSettings.h"
#include "game/taxi/CheckPoint.h"
#include "game/taxi/CheckPointsManager.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/MissionManager.h"
#include "game/taxi/SetCheckPoint.h"
#include "game/taxi/StartRidePopUp.h"
#include "game/taxi/TaxiMode.h"
#include "game/taxi/TaxiParking.h"
#include "game/taxi/TimeOver.h"
#include "game/taxi/TrafficCarState.h"
#include "game/taxi/TriggerState.h"
#include "game/taxi/WaterResetZone.h"
#include "platform/core/ClassRegistry.h"

namespace game {

// The string is the name a scene file uses and the template argument is the class made for it. A
// new behaviour needs its include above and an Add here, with the same text as its typeName().
void RegisterTaxiClasses(engine::ClassRegistry& r) {
  r.Add<CarSettings>("CarSettings");
  r.Add<GameManager>("GameManager");
  r.Add<TrafficCarState>("TrafficCarState");
r.Add<TaxiMode>("TaxiMode");
  r.Add<StartRidePopUp>("StartRidePopUp");
  r.Add<TimeOver>("TimeOver");
  r.Add<TaxiParking>("TaxiParking");
  r.Add<CheckPoint>("CheckPoint");
  r.Add<WaterResetZone>("WaterResetZone");
r.Add<CheckPoint>("CheckPoint");
  r.Add<CheckPointsManager>("CheckPointsManager");
  r.Add<SetCheckPoint>("SetCheckPoint");
  r.Add<MissionManager>("MissionManager");
  r.Add<TriggerState>("TriggerState");
}

}  // namespace game
