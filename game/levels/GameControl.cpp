/*
 * Checks a running level each frame for a parked car and for too many crashes. Update stops early
 * once the handler reports the run over; otherwise it tests parking first and crashes second. Both
 * tests read the handler's state and switch its objects on and off, so the handler has to be set
 * for anything to happen.
 */
#include "game/levels/GameControl.h"

#include <algorithm>

#include "game/levels/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace game {

const engine::OperationTable* GameControl::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<GameControl>()
                                              .Add("CheckIfCarIsParked", &GameControl::CheckIfCarIsParked)
                                              .Add("CrashDetect", &GameControl::CrashDetect)
                                              .Build();
  return &t;
}

static void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// A run that has ended (either popup shown) is not refereed any more: a
// car pushed into the bay after a failure completes nothing.
void GameControl::Update() {
  if (gameHandler && gameHandler->RunOver()) {
    Show(gameHandler->ParkButton, false);
    return;
  }
  CheckIfCarIsParked();
  // The parking test may just have completed the level and disabled this behaviour; the fail popup
  // must not follow in the same frame.
  if (enabled()) CrashDetect();
}

float GameControl::VehicleSpeed() {
  engine::GameObject* car = gameHandler ? gameHandler->vehicle.get() : nullptr;
  if (!car) return 0;
  // The body is searched for again only when the handler holds a different car. A car without a
  // body is remembered too and reads as speed 0.
  if (bodyOf_.get() != car) {
    bodyOf_ = car;
    body_ = car->GetComponent<engine::Rigidbody>();
  }
  return body_ ? body_->velocity().Length() : 0;
}

float GameControl::GearValue() {
  if (!gear_ && gameHandler && gameHandler->geaBox)
    gear_ = gameHandler->geaBox->GetComponentInChildren<engine::Slider>(true);
  // -1 differs from the park position, so a missing selector cannot complete a level.
  return gear_ ? gear_->value() : -1;
}

void GameControl::CheckIfCarIsParked() {
  GameHandler* gh = gameHandler.get();
  if (!gh) return;
  bool inBay = gh->isFrontTriggered && gh->isRearTriggered && VehicleSpeed() < kParkedSpeed && !isLevelComplate;
  if (!inBay) {
    Show(gh->ParkButton, false);
    return;
  }
  if (gh->guideManager && gh->guideManager->activeInHierarchy()) {
    // The tutorial takes over the completion: it advances one screen, once,
    // and shows the park control.
    Show(gh->ParkButton, true);
    // Makes inBay false from the next frame on, so the message goes out once and not every frame
    // the car stands there.
    isLevelComplate = true;
    gh->guideManager->SendMessage("NextScreen_");
    return;
  }
  Show(gh->ParkButton, true);
  // An exact comparison: the slider has to rest on 1, and 0.98 would not count.
  if (GearValue() != static_cast<float>(kParkPosition)) return;
  gh->CompleteLevel();
  setEnabled(false);
  Show(gh->ParkButton, false);
}

void GameControl::CrashDetect() {
  GameHandler* gh = gameHandler.get();
  if (!gh) return;
  int count = GameHandler::crashCount;
  bool failShown = gh->levelFailPopUp && gh->levelFailPopUp->activeInHierarchy();
  // Free mode sets the count to -1, which stops here just as 0 does.
  if (count <= 0 || failShown) return;
  // Crash 1 switches on entry 0 and crash 3 entry 2; higher counts stay on entry 2. The size test
  // below covers a shorter list.
  size_t at = static_cast<size_t>(std::clamp(count - 1, 0, 2));
  if (at < gh->crashDetect.size()) Show(gh->crashDetect[at], true);
  if (count == GameHandler::kMaxCrashes) Show(gh->levelFailPopUp, true);
}

}  // namespace game

#include "game/levels/GameHandler.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* GameControl::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<GameControl>()
                                              .Add("gameHandler", &GameControl::gameHandler)
                                              .Required()
                                              .Add("isLevelComplate", &GameControl::isLevelComplate)
                                              .Build();
  return &table;
}

}  // namespace game
