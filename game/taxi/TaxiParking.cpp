/*
 * Compares the taxi's distance to this marker with a fixed radius each frame and passes the result
 * to the marker's CheckPoint, which gets either a stay or an exit call.
 */
#include "game/taxi/TaxiParking.h"

#include "game/taxi/CheckPoint.h"
#include "game/taxi/TaxiMode.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::FieldTable* TaxiParking::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<TaxiParking>().Add("checkPoint", &TaxiParking::checkPoint).Build();
  return &table;
}

// Looked up once; if no TaxiMode is found here, Update does nothing.
void TaxiParking::Start() {
  if (engine::GameObject* t = engine().FindWithTag(kTaxiTag)) taxi_ = t->GetComponent<TaxiMode>();
}

void TaxiParking::Update() {
  // The car is read through TaxiMode every frame, so a car it finds later is picked up here too.
  if (!taxi_ || !taxi_->car || !checkPoint) return;
  const bool near = engine::Distance(transform().position(), taxi_->car->transform().position()) < kRadius;
  checkPoint->isTriggerActive = near;
  // The call may end the stay and hide this marker; nothing is read after it.
  if (near) checkPoint->StayOnParking();
  else checkPoint->ExitParking();
}

}  // namespace game
