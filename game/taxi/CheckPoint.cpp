#include "game/taxi/CheckPoint.h"

#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/TaxiMode.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* CheckPoint::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<CheckPoint>()
                                              .Add("StayOnParking", &CheckPoint::StayOnParking)
                                              .Add("ExitParking", &CheckPoint::ExitParking)
                                              .Build();
  return &t;
}

const engine::FieldTable* CheckPoint::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<CheckPoint>()
                                              .Add("passenger", &CheckPoint::passenger)
                                              .Add("parking", &CheckPoint::parking)
                                              .Add("isTriggerActive", &CheckPoint::isTriggerActive)
                                              .Add("carStayTime", &CheckPoint::carStayTime)
                                              .Add("stayTime", &CheckPoint::stayTime)
                                              .Build();
  return &table;
}

void CheckPoint::InitValue() {
  engine::GameObject* t = engine().FindWithTag("TaxiMode");
  taxiMode = t ? t->GetComponent<TaxiMode>() : nullptr;
  carStayTime = 0;
  stayTime = taxiMode ? taxiMode->stayTimeOnMark : 0;
  isTriggerActive = false;
  // Destinations are shown after the ride controller set activeRide, so
  // only pick-ups show the waiting figure.
  if (passenger && taxiMode) passenger->SetActive(!taxiMode->activeRide);
}

void CheckPoint::WaitTimebar() {
  carStayTime += time().deltaTime;
  const bool arrowShown = taxiMode && taxiMode->directionalArrow &&
                          taxiMode->directionalArrow->gameObject().activeSelf();
  ShowWaitRow(arrowShown);
  SetFill(stayTime > 0 ? carStayTime / stayTime : 1.f);
}

void CheckPoint::StayOnParking() {
  ShowArrowMesh(!isTriggerActive);
  if (taxiMode && taxiMode->rideTime.timerText)
    if (engine::GameObject* row = taxiMode->rideTime.timerText->gameObject().parent()) row->SetActive(false);
  if (carStayTime <= stayTime) return;
  ShowArrowMesh(true);
  ShowWaitRow(false);
  gameObject().SetActive(false);
  if (!taxiMode) return;
  if (taxiMode->activeRide) taxiMode->CompleteRide();
  else taxiMode->StartRide();
}

void CheckPoint::ExitParking() {
  isTriggerActive = false;
  ShowArrowMesh(true);
  ShowWaitRow(false);
  SetFill(0);
  carStayTime = 0;
}

void CheckPoint::ShowArrowMesh(bool on) {
  if (taxiMode && taxiMode->directionalArrow && taxiMode->directionalArrow->mesh)
    taxiMode->directionalArrow->mesh->SetActive(on);
}

void CheckPoint::ShowWaitRow(bool on) {
  if (!taxiMode || !taxiMode->gameManager || !taxiMode->gameManager->vehicleMenu) return;
  if (engine::Image* bar = taxiMode->gameManager->vehicleMenu->waitTime.get())
    if (engine::GameObject* row = bar->gameObject().parent()) row->SetActive(on);
}

void CheckPoint::SetFill(float f) {
  if (!taxiMode || !taxiMode->gameManager || !taxiMode->gameManager->vehicleMenu) return;
  if (engine::Image* bar = taxiMode->gameManager->vehicleMenu->waitTime.get()) bar->setFillAmount(f);
}

}  // namespace game
