/*
 * Turns the object's name and the selected mode into a level index, and shows from the stored
 * value of that level whether it can be played and how many stars it has. InitValue does this at
 * Awake and can be run again after the stored values change, as LevelSelection does after an
 * unlock. LoadLevel stores the index and starts the driving scene.
 */
#include "game/ui/LevelButton.h"

#include <algorithm>
#include <charconv>

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* LevelButton::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LevelButton>()
                                              .Add("InitValue", &LevelButton::InitValue)
                                              .Add("LevelButtonState", &LevelButton::LevelButtonState)
                                              .Add("InitLevelStars", &LevelButton::InitLevelStars)
                                              .Add("LoadLevel", &LevelButton::LoadLevel)
                                              .Build();
  return &t;
}

// A name that is not a decimal number leaves the button as the scene made it.
void LevelButton::InitValue() {
  const std::string& name = gameObject().name();
  if (levelNumber) levelNumber->setText(name);
  int number = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name has to be digits: "12a" stops before the end and is refused, and a number too
  // large for an int sets ec. loadedLevel then keeps its earlier value.
  if (ec != std::errc() || end != name.data() + name.size() || name.empty()) {
    log().Error("Level button '" + name + "' is not named by a number");
    return;
  }
  auto& prefs = Prefs(*this);
  // Name "3" with CarSelected 2 gives 3 + 10 * 2 - 1 = 22. The sum is done in long long so that
  // large inputs cannot overflow before the clamp to 0..39.
  long long level = static_cast<long long>(number) + kLevelsPerMode * static_cast<long long>(prefs.GetInt(keys::CarSelected, 0)) - 1;
  loadedLevel = static_cast<int>(std::clamp<long long>(level, 0, kLastLevel));
  // LevelButtonState reads loadedLevel, so the index has to be set before this call.
  if (levelButton) levelButton->setInteractable(LevelButtonState());
  // After the state above: on the very first start level 0 follows its
  // scene-set state until the page is created again.
  if (prefs.GetInt(keys::Level(0), -1) < 0) prefs.SetInt(keys::Level(0), 0);
  InitLevelStars();
}

bool LevelButton::LevelButtonState() {
  // One stored number does two jobs: absent reads as -1, never opened, while 0 or more means
  // opened with that many stars.
  return Prefs(*this).GetInt(keys::Level(loadedLevel), -1) >= 0 || levelState;
}

void LevelButton::InitLevelStars() {
  int stars = Prefs(*this).GetInt(keys::Level(loadedLevel), -1);
  // A level never opened gives n = -1 and the loop does not run; 5 stored stars with 3 images fill
  // 3. Stars are only ever filled here, never set back to an empty colour.
  int n = std::min(stars, static_cast<int>(levelStar.size()));
  for (int i = 0; i < n; ++i)
    if (const auto& star = levelStar[static_cast<size_t>(i)]) star->setColor(starFillColor);
}

void LevelButton::LoadLevel() {
  auto& prefs = Prefs(*this);
  prefs.SetInt(keys::LoadLevel, loadedLevel);
  std::string key = keys::Level(loadedLevel);
  // Only a stored -1 is raised to 0, so stars already earned are kept.
  if (prefs.GetInt(key, 0) == -1) prefs.SetInt(key, 0);
  LoadingScreen::Show(engine(), scene::Driving);
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* LevelButton::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelButton>()
                                              .Add("levelNumber", &LevelButton::levelNumber)
                                              .Add("levelButton", &LevelButton::levelButton)
                                              .Required()
                                              .Add("levelState", &LevelButton::levelState)
                                              .Add("levelStar", &LevelButton::levelStar)
                                              .Add("starFillColor", &LevelButton::starFillColor)
                                              .Build();
  return &table;
}

}  // namespace game
