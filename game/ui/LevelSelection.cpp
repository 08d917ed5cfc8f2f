#include "game/ui/LevelSelection.h"

#include <algorithm>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/ui/LevelButton.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* LevelSelection::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LevelSelection>()
                                              .Add("GameMode", &LevelSelection::GameMode)
                                              .Add("UnLockMode", &LevelSelection::UnLockMode)
                                              .Add("InitLevelNumber", &LevelSelection::InitLevelNumber)
                                              .Add("DisableAllModes", &LevelSelection::DisableAllModes)
                                              .Add("InitValues", &LevelSelection::InitValues)
                                              .Build();
  return &t;
}

int LevelSelection::modeCount() const {
  return static_cast<int>(std::min({gameMode.size(), unlockModeValue.size(), modeName.size()}));
}

// The stored selection is a vehicle index, and there are more vehicles than
// modes: a selection past the last mode shows the last mode, as the showroom
// does, so the panel always has a page and the unlock a price.
void LevelSelection::Awake() {
  auto& prefs = Prefs(*this);
  if (prefs.GetInt(keys::GameModeGroup(0), 0) == 0) prefs.SetInt(keys::GameModeGroup(0), 1);
  currVehicle = std::clamp(prefs.GetInt(keys::CarSelected, 0), 0, std::max(modeCount() - 1, 0));
  InitLevelNumber();
  GameMode(currVehicle);
}

void LevelSelection::InitLevelNumber() {
  for (const auto& page : gameMode) {
    if (!page) continue;
    for (size_t i = 0; i < page->childCount(); ++i) page->child(i)->setName(std::to_string(i + 1));
  }
}

void LevelSelection::GameMode(int m) {
  if (m < 0 || m >= modeCount()) return;
  currVehicle = m;
  auto& prefs = Prefs(*this);
  size_t at = static_cast<size_t>(m);
  if (prefs.GetInt(keys::GameModeGroup(m), 0) == 1) {
    if (lockPanel) lockPanel->SetActive(false);
  } else {
    if (lockPanel) lockPanel->SetActive(true);
    if (unlockStatement) unlockStatement->setText("USE " + std::to_string(unlockModeValue[at]) + " STARS TO");
    if (unLockButton) unLockButton->setInteractable(prefs.GetInt(keys::TotalStar, 0) >= unlockModeValue[at]);
  }
  if (gameModeName) gameModeName->setText(modeName[at]);
  DisableAllModes();
  if (gameMode[at]) gameMode[at]->SetActive(true);
}

// Charges the mode on display; the button is usable only while the stars
// suffice, so the balance does not go below 0 this way.
void LevelSelection::UnLockMode() {
  if (currVehicle < 0 || currVehicle >= modeCount()) return;
  auto& prefs = Prefs(*this);
  int stars = prefs.GetInt(keys::TotalStar, 0);
  int price = unlockModeValue[static_cast<size_t>(currVehicle)];
  log().Info("TotalStar " + std::to_string(stars) + " unlockModeValue " + std::to_string(price));
  prefs.SetInt(keys::TotalStar, stars - price);
  prefs.SetInt(keys::GameModeGroup(currVehicle), 1);
  if (lockPanel) lockPanel->SetActive(false);
  OpenFirstLevel(currVehicle);
  // The star total the menu shows is paid from: the menu on this panel's
  // parents shows the new balance at once.
  for (engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (o->SendMessage("UpdateCoins") > 0) break;
}

// A bought mode is playable at once, also when the last level of the mode
// before it is not finished yet (finishing that one is what opens the next
// level otherwise): its first level opens, and the buttons of its page, on
// display now, take the new state.
void LevelSelection::OpenFirstLevel(int m) {
  auto& prefs = Prefs(*this);
  std::string first = keys::Level(std::clamp(m * LevelButton::kLevelsPerMode, 0, LevelButton::kLastLevel));
  if (prefs.GetInt(first, -1) < 0) prefs.SetInt(first, 0);
  const auto& page = gameMode[static_cast<size_t>(m)];
  if (!page) return;
  std::vector<LevelButton*> buttons;
  page->GetComponentsInChildren(buttons, true);
  for (LevelButton* b : buttons) b->InitValue();
}

void LevelSelection::DisableAllModes() {
  for (const auto& page : gameMode)
    if (page) page->SetActive(false);
}

void LevelSelection::InitValues() {
  if (currVehicle < 0 || currVehicle >= static_cast<int>(gameMode.size())) return;
  if (const auto& page = gameMode[static_cast<size_t>(currVehicle)]) page->SetActive(true);
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

const engine::FieldTable* LevelSelection::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelSelection>()
                                              .Add("gameMode", &LevelSelection::gameMode)
                                              .Required()
                                              .Add("unlockModeValue", &LevelSelection::unlockModeValue)
                                              .Required()
                                              .Add("modeName", &LevelSelection::modeName)
                                              .Required()
                                              .Add("unlockStatement", &LevelSelection::unlockStatement)
                                              .Add("unLockButton", &LevelSelection::unLockButton)
                                              .Required()
                                              .Add("lockPanel", &LevelSelection::lockPanel)
                                              .Required()
                                              .Add("gameModeName", &LevelSelection::gameModeName)
                                              .Build();
  return &table;
}

}  // namespace game
