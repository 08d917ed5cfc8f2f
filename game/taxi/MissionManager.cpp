/*
 * Keeps the rules of one mission, the entry of missions that missionNumber picks, and reports them
 * through the log. Awake sets everything up once: InitValues collects the scene references and
 * resets the run state, InitObjStates shows or hides the clock, and a delayed InitValueDaily
 * fetches the arrow again. From then on Update drives the countdown and the minimum speed check,
 * while NextCheckPoint is called from outside through the operation table. The methods share
 * currentTime, currCheckPointNumber and disableConditon, and the rule methods look the mission up
 * again through mission() and do nothing when it is null.
 */
#include "game/taxi/MissionManager.h"

#include <cmath>
#include <string>

#include "game/flow/NumberFormat.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/TriggerState.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* MissionManager::operations() const {
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid. Awake hands "InitValueDaily" to Invoke as text, so the spelling here and there has to
  // agree.
  static const engine::OperationTable t = engine::OperationsOf<MissionManager>()
                                              .Add("NextCheckPoint", &MissionManager::NextCheckPoint)
                                              .Add("InitValues", &MissionManager::InitValues)
                                              .Add("InitObjStates", &MissionManager::InitObjStates)
                                              .Add("InitValueDaily", &MissionManager::InitValueDaily)
                                              .Add("CheckCompleteTime", &MissionManager::CheckCompleteTime)
                                              .Add("CheckMaxSpeed", &MissionManager::CheckMaxSpeed)
                                              .Build();
  return &t;
}

const engine::FieldTable* MissionManager::fields() const {
  // shownSeconds_ and textShown_ are left out because they only remember what is on screen.
  static const engine::FieldTable table = engine::FieldsOf<MissionManager>()
                                              .Add("canvasUi", &MissionManager::canvasUi)
                                              .Add("triggerState", &MissionManager::triggerState)
                                              .Add("isTriggerActive", &MissionManager::isTriggerActive)
                                              .Add("currCheckPointNumber", &MissionManager::currCheckPointNumber)
                                              .Add("missionNumber", &MissionManager::missionNumber)
                                              .Add("missionHolder", &MissionManager::missionHolder)
                                              .Add("missions", &MissionManager::missions)
                                              .Required()
                                              .Add("directionalArrow", &MissionManager::directionalArrow)
                                              .Add("vehicleMenu", &MissionManager::vehicleMenu)
                                              .Add("gameManager", &MissionManager::gameManager)
                                              .Add("currentTime", &MissionManager::currentTime)
                                              .Add("maxSpeed", &MissionManager::maxSpeed)
                                              .Add("disableConditon", &MissionManager::disableConditon)
                                              .Build();
  return &table;
}

// With two missions, 0 and 1 give an entry while -1 and 2 give null. The pointer leads into the
// missions vector, so fetch it anew instead of keeping it across a change to that vector.
const Mission* MissionManager::mission() const {
  if (missionNumber < 0 || static_cast<size_t>(missionNumber) >= missions.size()) return nullptr;
  return &missions[static_cast<size_t>(missionNumber)];
}

// Without a menu the car counts as standing still, so a mission with a positive minSpeed then
// fails its check every frame.
float MissionManager::carSpeed() const {
  const VehicleMenu* menu = vehicleMenu.get();
  return menu ? menu->carSpeed : 0;
}

void MissionManager::OnEnable() {
  // Checked against missionHolder's own size, since the two lists are filled separately and may
  // differ in length.
  if (missionNumber >= 0 && static_cast<size_t>(missionNumber) < missionHolder.size()) {
    if (engine::GameObject* holder = missionHolder[static_cast<size_t>(missionNumber)].get())
      holder->SetActive(true);
  }
}

void MissionManager::Awake() {
  // A number past the table would otherwise read past its end every frame.
  if (!mission())
    log().Error("MissionManager on \"" + gameObject().name() + "\": no mission " + std::to_string(missionNumber) +
                " among " + std::to_string(missions.size()) + "; the mission rules are off");
  // InitValues has to run before the increment below, because it sets currCheckPointNumber to -1;
  // the increment then makes it 0, the first checkpoint. Calling InitValues again later leaves the
  // number at -1.
  InitValues();
  InitObjStates();
  currCheckPointNumber += 1;
  Invoke("InitValueDaily", kDailySeconds);
}

void MissionManager::InitValues() {
  // A menu set beforehand is kept; the tag search only fills a gap.
  if (!vehicleMenu) {
    if (engine::GameObject* canvas = engine().FindWithTag(kCanvasTag)) vehicleMenu = canvas->GetComponent<VehicleMenu>();
    log().Info("vehicleMenu " + (vehicleMenu ? vehicleMenu->gameObject().name() + " (VehicleMenu)" : std::string("null")));
  }
  const Mission* m = mission();
  // The start pose is handed to the menu only when menu, mission and start position all exist;
  // otherwise the menu keeps the spawn values it had.
  if (VehicleMenu* menu = vehicleMenu.get(); menu && m && m->startPosition) {
    const engine::Transform& start = m->startPosition->transform();
    menu->spawnPoint = start.position();
    menu->spawnRot = start.rotation().EulerAngles();
  }
  if (engine::GameObject* hub = engine().FindWithTag(kManagerTag)) gameManager = hub->GetComponent<GameManager>();
  if (GameManager* hub = gameManager.get()) {
    directionalArrow = hub->directionalArrow;
    // The missions may come in a file of their own, built after the hub's:
    // the hub's reference cannot name them there, so the manager hands
    // itself over when the hub has none.
    if (!hub->missionManager) hub->missionManager = this;
  }
  // Arms the single time-over line that Timer writes.
  disableConditon = true;
  currentTime = m ? m->completeTime : 0;
  currCheckPointNumber = -1;
}

void MissionManager::InitObjStates() {
  engine::Text* timer = canvasUi.timer.get();
  engine::GameObject* row = timer ? timer->gameObject().parent() : nullptr;
  const Mission* m = mission();
  // The whole row around the clock text is switched, in both directions, so a mission without a
  // time limit or no mission at all hides it.
  if (row) row->SetActive(m && m->checkCompleteTime);
}

void MissionManager::InitValueDaily() {
  // Copies whatever the hub holds by now, replacing the arrow taken in InitValues even if the
  // hub's is null.
  if (GameManager* hub = gameManager.get()) directionalArrow = hub->directionalArrow;
}

void MissionManager::Update() {
  Timer();
  CheckMinSpeed();
}

void MissionManager::Timer() {
  const Mission* m = mission();
  if (!m) return;
  // Runs down for every mission, timed or not; checkCompleteTime only decides whether running out
  // is reported.
  currentTime -= time().deltaTime;
  if (engine::Text* timer = canvasUi.timer.get()) {
    const long seconds = std::lround(currentTime);
    // 60.4 and 59.6 both round to 60, so the text is left alone between them. textShown_ forces
    // the first write, which a countdown starting at 0 would otherwise miss because shownSeconds_
    // also starts at 0.
    if (!textShown_ || seconds != shownSeconds_) {
      timer->setText(Format00(currentTime));
      shownSeconds_ = seconds;
      textShown_ = true;
    }
  }
  // Clearing disableConditon makes this a single line per InitValues, although currentTime stays
  // below 0 in the frames after.
  if (currentTime < 0 && disableConditon && m->checkCompleteTime) {
    log().Info("LevevlFail");
    disableConditon = false;
  }
}

void MissionManager::CheckMinSpeed() {
  const Mission* m = mission();
  // Nothing latches here, so the line repeats each frame the car is too slow. A speed equal to
  // minSpeed passes.
  if (m && m->checkMinSpeed && m->minSpeed > carSpeed()) log().Info("MinSpeed LevelFail");
}

void MissionManager::NextCheckPoint() {
  const Mission* m = mission();
  // Leaving before the increment means a call without an arrow does not use up a checkpoint.
  if (!m || !m->checkCheckPoint || !directionalArrow) return;
  // With three checkpoints the number is 0 after Awake; the first two calls aim the arrow at 1 and
  // 2, and the third reaches 3 and ends the chain. An empty list ends on the first call.
  currCheckPointNumber += 1;
  if (currCheckPointNumber >= static_cast<int>(m->checkPoints.size())) {
    CheckCompleteTime();
    CheckMaxSpeed();
    if (engine::Text* timer = canvasUi.timer.get()) timer->gameObject().SetActive(false);
    log().Info("LastCheck Collected");
    return;
  }
  directionalArrow->Target = m->checkPoints[static_cast<size_t>(currCheckPointNumber)];
}

void MissionManager::CheckCompleteTime() {
  const Mission* m = mission();
  if (!m || !m->checkCompleteTime) return;
  log().Info(currentTime < m->completeTime ? "CompleteTime Complete" : "CompleteTime Fail");
}

// Compares the speed at the moment of the call with the mission's own maxSpeed, not with the
// manager's field of the same name.
void MissionManager::CheckMaxSpeed() {
  const Mission* m = mission();
  if (!m || !m->checkMaxSpeed) return;
  log().Info(m->maxSpeed > carSpeed() ? "Level Fail" : "Level Complete");
}

}  // namespace game
