#include "game/levels/LevelFail.h"

#include <string>

#include "game/ads/AdRewardManager.h"
#include "game/ads/AdsManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/GameHandler.h"
#include "game/levels/RideCompelte.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/ui/Button.h"

namespace game {

const engine::OperationTable* LevelFail::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LevelFail>()
                                              .Add("InitValues", &LevelFail::InitValues)
                                              .Add("GetReference", &LevelFail::GetReference)
                                              .Add("Restart", &LevelFail::Restart)
                                              .Add("Home", &LevelFail::Home)
                                              .Add("SkipLevelButton", &LevelFail::SkipLevelButton)
                                              .Add("SkipLevel", &LevelFail::SkipLevel)
                                              .Add("SkipThisLevel", &LevelFail::SkipThisLevel)
                                              .Add("UnlockNextLevel", &LevelFail::UnlockNextLevel)
                                              .Add("NextLevel", &LevelFail::NextLevel)
                                              .Build();
  return &t;
}

void LevelFail::OnEnable() {
  popup::StopVehicle(gameHandler.get());
  if (auto* ads = AdsManager::AdsM.get()) ads->ShowInterstitial();
  // The level-failed report joins here once the analytics services exist.
  GetReference();
}

void LevelFail::InitValues() {
  popup::StopVehicle(gameHandler.get());
  if (useStarsButton)
    useStarsButton->setInteractable(Prefs(*this).GetInt(keys::TotalStar, 0) >= kSkipPriceStars);
}

// A crash in the moment of parking can raise both popups; the completed
// level wins and the failure popup goes away again.
void LevelFail::GetReference() {
  if (gameHandler && gameHandler->levelComplete && gameHandler->levelComplete->activeInHierarchy())
    gameObject().SetActive(false);
}

void LevelFail::Restart() {
  if (BeginLeaving()) popup::ChangeScene(engine(), scene::Driving);
}

void LevelFail::Home() {
  if (BeginLeaving()) popup::ChangeScene(engine(), scene::MainMenu);
}

void LevelFail::SkipLevelButton() {
  if (skipLevelPanel) skipLevelPanel->SetActive(true);
}

// The star balance is checked here as well as by the button's state: the
// operation can be called by name, and a skip must never leave the balance
// below zero or be paid twice while the next scene loads.
void LevelFail::SkipLevel(const std::string& type) {
  if (leaving_) return;
  if (type == kPayWithStars) {
    auto& prefs = Prefs(*this);
    int balance = prefs.GetInt(keys::TotalStar, 0);
    if (balance < kSkipPriceStars) return;
    prefs.SetInt(keys::TotalStar, balance - kSkipPriceStars);
    SkipThisLevel();
  } else if (type == kPayWithVideo) {
    // The skip happens when the dispatcher reports the video watched; until
    // then the popup stays as it is. Without the facade no video can play.
    AdRewardManager* rm = AdRewardManager::RM.get();
    AdsManager* ads = AdsManager::AdsM.get();
    if (!rm || !ads) return;
    rm->levelFail = this;
    rm->rewardType = AdRewardManager::RewardType::SkipLevel;
    ads->ShowRewardedVideo();
  }
}

// Marks the failed level passed with no stars, whatever it held before (a
// skip is not a win), and moves on to the next one. The last level has no
// next one: the menu opens and the level index stays inside the career.
void LevelFail::SkipThisLevel() {
  if (!BeginLeaving()) return;
  auto& prefs = Prefs(*this);
  int levels = popup::LevelCount(gameHandler.get());
  int level = prefs.GetInt(keys::LoadLevel, 0);
  if (level >= 0 && level < levels) prefs.SetInt(keys::Level(level), 0);
  if (level >= levels - 1) {  // also for a stored index at the top of the int range
    prefs.SetInt(keys::CarSelected, level / popup::kLevelsPerGroup);
    popup::ChangeScene(engine(), scene::MainMenu);
    return;
  }
  UnlockNextLevel();
  prefs.SetInt(keys::LoadLevel, level + 1);
  StartCoroutine(NextLevel());
}

void LevelFail::UnlockNextLevel() {
  auto& prefs = Prefs(*this);
  popup::UnlockLevel(prefs, engine::SaturatingAdd(prefs.GetInt(keys::LoadLevel, 0), 1), popup::LevelCount(gameHandler.get()));
}

// Runs with the level index already advanced: plays it at once while the
// skipped level's vehicle group is unlocked, else opens the menu on that
// group's vehicle.
engine::Coroutine LevelFail::NextLevel() {
  leaving_ = true;
  auto& prefs = Prefs(*this);
  int level = prefs.GetInt(keys::LoadLevel, 0);
  int skippedGroup = (level - 1) / popup::kLevelsPerGroup;
  if (prefs.GetInt(keys::GameModeGroup(skippedGroup), 0) == 0) {
    prefs.SetInt(keys::CarSelected, skippedGroup);
    popup::ChangeScene(engine(), scene::MainMenu);
    co_return;
  }
  if (prefs.GetInt(keys::GameMode, 0) < prefs.GetInt(keys::GameModeGroup((level + 1) / popup::kLevelsPerGroup), 0))
    log().Info("Change Vehicle");
  co_await engine::EndOfFrame();
  popup::ChangeScene(engine(), scene::Driving);
}

bool LevelFail::BeginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

}  // namespace game

#include "game/levels/GameHandler.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"

namespace game {

const engine::FieldTable* LevelFail::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelFail>()
                                              .Add("adsManager", &LevelFail::adsManager)
                                              .Add("gameHandler", &LevelFail::gameHandler)
                                              .Required()
                                              .Add("skipLevelPanel", &LevelFail::skipLevelPanel)
                                              .Required()
                                              .Add("useStarsButton", &LevelFail::useStarsButton)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
