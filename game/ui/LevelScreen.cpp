/*
 * Runs a two-page screen of level buttons by switching their objects on and off. Awake collects
 * the children of levelButtons in order, and that order decides the page: the first eight belong
 * to page one, the next eight to page two. Next and Previous both go through ShowPage, which
 * relies on that list.
 */
#include "game/ui/LevelScreen.h"

#include <algorithm>

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/MenuSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* LevelScreen::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LevelScreen>()
                                              .Add("Next", &LevelScreen::Next)
                                              .Add("Previous", &LevelScreen::Previous)
                                              .Add("BackToMenu", &LevelScreen::BackToMenu)
                                              .Build();
  return &t;
}

void LevelScreen::Awake() {
  _audio = gameObject().GetComponent<engine::AudioSource>();
  // An absent sound setting counts as on.
  SetGlobalVolume(engine(), Prefs(*this).GetInt(keys::Sound, 1) == 1 ? 1.f : 0.f);
  buttons.clear();
  if (!levelButtons) return;
  for (size_t i = 0; i < levelButtons->childCount(); ++i) buttons.push_back(levelButtons->child(i));
  // Too few buttons are only reported; the screen goes on with what it has.
  if (buttons.size() < 2 * kPageSize)
    log().Error("Level screen has " + std::to_string(buttons.size()) + " level buttons, needs " +
                std::to_string(2 * kPageSize));
}

void LevelScreen::Next() {
  if (_audio) _audio->Play();
  ShowPage(kSecondPage);
}

void LevelScreen::Previous() {
  if (_audio) _audio->Play();
  ShowPage(kFirstPage);
}

// A screen short of sixteen buttons switches the pairs it has.
void LevelScreen::ShowPage(int page) {
  anim = page;
  // Sixteen buttons give 8 pairs, eleven give 3, and eight or fewer give none. The comparison
  // comes first because the sizes are unsigned and 5 - 8 would wrap to a huge number. Buttons past
  // the sixteenth are never switched.
  size_t pairs = std::min<size_t>(kPageSize, buttons.size() > kPageSize ? buttons.size() - kPageSize : 0);
  for (size_t i = 0; i < pairs; ++i) {
    if (buttons[i]) buttons[i]->SetActive(page == kFirstPage);
    if (buttons[i + kPageSize]) buttons[i + kPageSize]->SetActive(page == kSecondPage);
  }
}

void LevelScreen::BackToMenu() {
  LoadingScreen::Show(engine(), scene::MainMenu);
  if (_audio) _audio->Play();
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* LevelScreen::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<LevelScreen>().Add("levelButtons", &LevelScreen::levelButtons).Required().Build();
  return &table;
}

}  // namespace game
