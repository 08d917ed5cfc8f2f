#include "game/levels/RideCompelte.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/GameHandler.h"
#include "game/levels/LevelHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace popup {

int LevelCount(const GameHandler* gh) {
  if (gh && gh->levelHandler && !gh->levelHandler->level.empty())
    return static_cast<int>(gh->levelHandler->level.size());
  return kDefaultLevelCount;
}

void StopVehicle(const GameHandler* gh) {
  if (!gh || !gh->vehicle) return;
  if (auto* body = gh->vehicle->GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
}

void UnlockLevel(engine::KeyValueStore& prefs, int level, int levelCount) {
  if (level < 0 || level >= levelCount) return;
  std::string key = keys::Level(level);
  if (prefs.GetInt(key, -1) < 0) prefs.SetInt(key, 0);
}

void ChangeScene(engine::Engine& e, int sceneIndex) {
  e.time().timeScale = 1;
  LoadingScreen::Show(e, sceneIndex);
}

}  // namespace popup

const engine::OperationTable* RideCompelte::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<RideCompelte>()
                                              .Add("InitValues", &RideCompelte::InitValues)
                                              .Add("ShowRating", &RideCompelte::ShowRating)
                                              .Add("UpdateStar", &RideCompelte::UpdateStar)
                                              .Add("UnlockNextLevel", &RideCompelte::UnlockNextLevel)
                                              .Add("NextLevel", &RideCompelte::NextLevel)
                                              .Add("NextLevelButtonState", &RideCompelte::NextLevelButtonState)
                                              .Add("Restart", &RideCompelte::Restart)
                                              .Add("Home", &RideCompelte::Home)
                                              .Add("SkipLevel", &RideCompelte::SkipLevel)
                                              .Build();
  return &t;
}

void RideCompelte::Awake() {
  if (auto* ads = AdsManager::AdsM.get()) ads->ShowInterstitial();
  if (isLevelComplate) InitValues();
  // The level-complete report joins here once the analytics services exist.
}

void RideCompelte::OnEnable() { popup::StopVehicle(gameHandler.get()); }

void RideCompelte::InitValues() {
  StartCoroutine(ShowRating());
  UpdateStar();
  UnlockNextLevel();
}

bool RideCompelte::Rated() const { return gameHandler && GameHandler::crashCount >= 0; }

int RideCompelte::Rating() const {
  if (!Rated()) return 0;
  int indicators = static_cast<int>(gameHandler->crashDetect.size());
  return indicators - std::clamp(GameHandler::crashCount, 0, indicators);
}

engine::Coroutine RideCompelte::ShowRating() {
  if (!gameHandler) co_return;
  log().Info("gameHandler.collectedStars " + std::to_string(gameHandler->collectedStars));
  int stars = Rating();
  for (int i = 0; i < stars; ++i) {
    size_t at = static_cast<size_t>(i);
    if (at < TotalStar.size() && TotalStar[at]) TotalStar[at]->SetActive(true);
    co_await engine::WaitSeconds(animationClipSeconds);
  }
}

// Pays only what this run adds over the level's earlier rating, so replays
// cannot farm stars. A level never rated reads -1 (locked) or 0 (unlocked);
// both are worth no stars, so the payment counts from 0.
void RideCompelte::UpdateStar() {
  if (!Rated()) return;
  int rating = Rating();
  int before = gameHandler->statesOfCurrLevel;
  if (before >= rating) return;
  auto& prefs = Prefs(*this);
  std::string levelKey = keys::Level(prefs.GetInt(keys::LoadLevel, 0));
  prefs.SetInt(levelKey, rating);
  log().Info("Level " + std::to_string(prefs.GetInt(levelKey, -1)) + "  Formula " + std::to_string(rating));
  int paid = rating - std::max(before, 0);
  prefs.AddInt(keys::TotalStar, paid, 0);
  log().Info("Total Star " + std::to_string(paid));
  log().Info(std::to_string(rating) + " || " + std::to_string(before));
}

void RideCompelte::UnlockNextLevel() {
  auto& prefs = Prefs(*this);
  popup::UnlockLevel(prefs, engine::SaturatingAdd(prefs.GetInt(keys::LoadLevel, 0), 1), popup::LevelCount(gameHandler.get()));
}

// The next level is played at once when its vehicle group is unlocked;
// otherwise the main menu opens on that group's vehicle. After the last level
// there is nothing further to play: the menu opens on the last group and the
// level index stays inside the career.
void RideCompelte::NextLevel() {
  if (!BeginLeaving()) return;
  auto& prefs = Prefs(*this);
  int levels = popup::LevelCount(gameHandler.get());
  int next = engine::SaturatingAdd(prefs.GetInt(keys::LoadLevel, 0), 1);
  int group = next / popup::kLevelsPerGroup;
  bool exists = next >= 0 && next < levels;
  if (exists && prefs.GetInt(keys::GameModeGroup(group), 0) != 0) {
    prefs.SetInt(keys::LoadLevel, next);
    popup::ChangeScene(engine(), scene::Driving);
    return;
  }
  prefs.SetInt(keys::CarSelected, std::clamp(group, 0, (levels - 1) / popup::kLevelsPerGroup));
  popup::ChangeScene(engine(), scene::MainMenu);
}

// The button is always shown; nothing decides its state yet.
void RideCompelte::NextLevelButtonState() {}

void RideCompelte::Restart() {
  if (BeginLeaving()) popup::ChangeScene(engine(), scene::Driving);
}

void RideCompelte::Home() {
  if (BeginLeaving()) popup::ChangeScene(engine(), scene::MainMenu);
}

// Marks the level of the active scene (driving scenes start at index 2) as
// passed. A rating already earned there is kept.
void RideCompelte::SkipLevel() {
  popup::StopVehicle(gameHandler.get());
  int level = engine().scenes().active().buildIndex() - scene::Driving;
  if (level >= 0 && level < popup::LevelCount(gameHandler.get())) Prefs(*this).SetInt(keys::Level(level), 0);
}

// A scene load takes several frames; a second press in that time must not
// advance the level again.
bool RideCompelte::BeginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

}  // namespace game

#include "game/levels/GameHandler.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* RideCompelte::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<RideCompelte>()
                                              .Add("TotalStar", &RideCompelte::TotalStar)
                                              .Required()
                                              .Add("gameHandler", &RideCompelte::gameHandler)
                                              .Required()
                                              .Add("isLevelComplate", &RideCompelte::isLevelComplate)
                                              .Add("animationClipSeconds", &RideCompelte::animationClipSeconds)
                                              .Build();
  return &table;
}

}  // namespace game
