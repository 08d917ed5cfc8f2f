#include "game/taxi/TaxiClasses.h"

#include "game/taxi/CarSettings.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/TrafficCarState.h"
#include "platform/core/ClassRegistry.h"

namespace game {

void RegisterTaxiClasses(engine::ClassRegistry& r) {
  r.Add<CarSettings>("CarSettings");
  r.Add<GameManager>("GameManager");
  r.Add<TrafficCarState>("TrafficCarState");
}

}  // namespace game
