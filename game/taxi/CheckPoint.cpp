/*
 * Runs the waiting stage at a taxi marker. InitValue looks up the ride controller and the display
 * objects on each enable, Update adds up time while isTriggerActive is set, and StayOnParking
 * checks the total and reports to the controller. ExitParking and InitValue both put the wait back
 * to zero.
 */
#include "game/taxi/CheckPoint.h"

#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace game {

const engine::OperationTable* CheckPoint::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<CheckPoint>()
                                              .Add("StayOnParking", &CheckPoint::StayOnParking)
                                              .Add("ExitParking", &CheckPoint::ExitParking)
                                              .Add("InitValue", &CheckPoint::InitValue)
                                              .Build();
  return &t;
}

const engine::FieldTable* CheckPoint::fields() const {
  // The last three are run state that InitValue resets, so values given to them in a scene do not
  // outlast enabling.
  static const engine::FieldTable table = engine::FieldsOf<CheckPoint>()
                                              .Add("passenger", &CheckPoint::passenger)
                                              .Add("parking", &CheckPoint::parking)
                                              .Add("parkingPosition", &CheckPoint::parkingPosition)
                                              .Add("isTriggerActive", &CheckPoint::isTriggerActive)
                                              .Add("carStayTime", &CheckPoint::carStayTime)
                                              .Add("stayTime", &CheckPoint::stayTime)
                                              .Build();
  return &table;
}

void CheckPoint::InitValue() {
  // Must come first: the stay time, the ride state, the hub and the clock row below are all read
  // through this link.
  taxiMode_.Find(engine());
  carStayTime = 0;
  stayTime = taxiMode_.stayTimeOnMark();
  isTriggerActive = false;
  // The controller shows a destination's marker after it has set activeRide,
  // so only a pick-up shows its passenger.
  if (engine::GameObject* p = passenger.get()) p->SetActive(!taxiMode_.activeRide());

  GameManager* hub = taxiMode_.hub(engine());
  arrow_ = hub ? hub->directionalArrow.get() : nullptr;
  // The list is rebuilt on each enable; without the clear, renderers from earlier enables would
  // pile up.
  arrowMesh_.clear();
  if (DirectionalArrowScript* arrow = arrow_.get(); arrow && arrow->mesh) {
    std::vector<engine::MeshRenderer*> renderers;
    arrow->mesh->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) arrowMesh_.emplace_back(r);
  }
  clockRow_ = taxiMode_.clockRow(engine());
  VehicleMenu* display = hub ? hub->vehicleMenu.get() : nullptr;
  waitImage_ = display ? display->waitTime.get() : nullptr;
}

void CheckPoint::ShowArrowMesh(bool on) {
  for (const auto& r : arrowMesh_)
    if (engine::MeshRenderer* m = r.get()) m->enabled = on;
}

void CheckPoint::ShowWaitBar(bool on) {
  engine::Image* image = waitImage_.get();
  // The row switched is the image's parent, so whatever else sits in that row shows and hides with
  // the bar.
  if (engine::GameObject* row = image ? image->gameObject().parent() : nullptr) row->SetActive(on);
}

void CheckPoint::WaitTimebar() {
  carStayTime += time().deltaTime;
  DirectionalArrowScript* arrow = arrow_.get();
  // The bar follows the arrow object's own active flag, while the time above counts whether or not
  // the bar is visible.
  ShowWaitBar(arrow && arrow->gameObject().activeSelf());
  // A stay time of 0 or less is over at once: the bar reads full.
  if (engine::Image* image = waitImage_.get()) image->setFillAmount(stayTime > 0 ? carStayTime / stayTime : 1.f);
}

void CheckPoint::StayOnParking() {
  ShowArrowMesh(!isTriggerActive);
  if (engine::GameObject* row = clockRow_.get()) row->SetActive(false);
  // Strictly longer: at a stay time of 3, exactly 3 s is not enough. At 0 the stay still needs one
  // WaitTimebar call with a positive time step.
  if (!(carStayTime > stayTime)) return;
  // The arrow and the bar are shared with the rest of the display, so they are put back before
  // this marker switches itself off.
  ShowArrowMesh(true);
  ShowWaitBar(false);
  gameObject().SetActive(false);
  // An active ride means this marker is the destination; otherwise it is the pick-up.
  taxiMode_.Call(taxiMode_.activeRide() ? "CompleteRide" : "StartRide");
}

void CheckPoint::ExitParking() {
  isTriggerActive = false;
  ShowArrowMesh(true);
  ShowWaitBar(false);
  if (engine::Image* image = waitImage_.get()) image->setFillAmount(0);
  carStayTime = 0;
}

}  // namespace game
