/*
 * Holds the state of a run that other level code reads: its mode, crash count, popups and earlier
 * rating. InitValues loads the stored mode and GameMode acts on it, so InitValues has to come
 * first. CompleteLevel asks RunOver before it shows its popup, which keeps a failed run from being
 * completed as well.
 */
#include "game/levels/GameHandler.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/VehicleMenu.h"
#include "platform/core/Engine.h"

namespace game {

// Static, so the count is shared by all handlers and outlives each of them; InitValues and
// GameMode set it afresh for a run.
int GameHandler::crashCount = 0;

const engine::OperationTable* GameHandler::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<GameHandler>()
                                              .Add("InitValues", &GameHandler::InitValues)
                                              .Add("GameMode", &GameHandler::GameMode)
                                              .Build();
  return &t;
}

// Gives null both when no object has the tag and when the tagged object lacks this component, so
// callers have to test the result.
GameHandler* GameHandler::Find(engine::Engine& e) {
  engine::GameObject* o = e.FindWithTag(kTag);
  return o ? o->GetComponent<GameHandler>() : nullptr;
}

void GameHandler::InitValues() {
  // Calling this after GameMode would overwrite the -1 that free mode relies on.
  crashCount = 0;
  if (vehicleMenu) vehicleMenu->gameObject().SetActive(true);
  gameMode = Prefs(*this).GetString(keys::GameMode, kParkingLevels);
}

// Latches the end of the run: once a call has found either popup active, the answer stays true
// even if that popup is hidden later. The popups are looked at only during a call, so it has to be
// asked while one is up.
bool GameHandler::RunOver() {
  if (!runOver) {
    auto shown = [](const engine::Ref<engine::GameObject>& popup) { return popup && popup->activeInHierarchy(); };
    runOver = shown(levelComplete) || shown(levelFailPopUp);
  }
  return runOver;
}

// Returns true only for the call that shows the popup, so a caller can tell a fresh completion
// from a run that had already ended.
bool GameHandler::CompleteLevel() {
  if (RunOver() || !levelComplete) return false;
  levelComplete->SetActive(true);
  return true;
}

// The stored mode key doubles as the steering-control setting, so during
// career play it reads "Wheel", "Button" or "Tilt"; those runs are parking
// runs, and must load the level's earlier rating so that a replay pays only
// an improvement.
void GameHandler::GameMode() {
  if (gameMode == kFreeMode) {
    // CrashDetect in GameControl ignores counts of zero or less, so at -1 it shows neither crash
    // marks nor the fail popup.
    crashCount = -1;
    return;
  }
  bool parking = gameMode == kParkingLevels || gameMode == "Wheel" || gameMode == "Button" || gameMode == "Tilt";
  // Any other mode leaves the crash count and the rating untouched.
  if (!parking) return;
  crashCount = 0;
  auto& prefs = Prefs(*this);
  // Two lookups: the inner one reads the current level number, 0 if none is stored, and that
  // number picks the rating's key. The default -1 keeps a level without a rating apart from one
  // with a stored 0.
  statesOfCurrLevel = prefs.GetInt(keys::Level(prefs.GetInt(keys::LoadLevel, 0)), -1);
}

}  // namespace game

#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/LevelHandler.h"
#include "platform/core/FieldTable.h"

namespace game {

// guideManager can stay unset because GameControl tests it before use; a scene without one takes
// the ordinary path, where the selector in park completes the level.
const engine::FieldTable* GameHandler::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<GameHandler>()
                                              .Add("levelFailPopUp", &GameHandler::levelFailPopUp)
                                              .Required()
                                              .Add("levelComplete", &GameHandler::levelComplete)
                                              .Required()
                                              // Only the level-complete popup reads it (for the
                                              // count of levels), and copes without it.
                                              .Add("levelHandler", &GameHandler::levelHandler)
                                              .Add("vehicleMenu", &GameHandler::vehicleMenu)
                                              .Required()
                                              .Add("directionArrow", &GameHandler::directionArrow)
                                              .Add("directionalArrow", &GameHandler::directionalArrow)
                                              .Add("guideManager", &GameHandler::guideManager)
                                              .Add("ParkButton", &GameHandler::ParkButton)
                                              .Required()
                                              .Add("geaBox", &GameHandler::geaBox)
                                              .Required()
                                              .Add("crashDetect", &GameHandler::crashDetect)
                                              .Required()
                                              .Add("idealVehicle", &GameHandler::idealVehicle)
                                              // The level's start marker names it when it is missing.
                                              .Add("parkingPlace", &GameHandler::parkingPlace)
                                              .Build();
  return &table;
}

}  // namespace game
