/*
 * Wakes one level root from the scene's list and leaves the others as they are. The index comes
 * from the scene field or from the saved LoadLevel entry, and an index without a usable root only
 * logs an error.
 */
#include "game/levels/LevelHandler.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"

namespace game {

void LevelHandler::Awake() {
  // With loadManulLevel set the scene's own number stands; otherwise the saved one replaces it, or
  // 0 when none is saved.
  if (!loadManulLevel) levelNumber = Prefs(*this).GetInt(keys::LoadLevel, 0);
  // The sign is tested before the cast, because a negative index would turn into a huge size_t.
  // With 40 roots, 0 to 39 pass and 40 goes to the error, as does an empty slot.
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < level.size() && level[static_cast<size_t>(levelNumber)]) {
    level[static_cast<size_t>(levelNumber)]->SetActive(true);
  } else {
    log().Error("No level root for level " + std::to_string(levelNumber) + " (the scene has " +
                std::to_string(level.size()) + ")");
  }
  // The level-start report to the analytics services is sent from here once
  // those services are part of the game.
}

}  // namespace game

#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* LevelHandler::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelHandler>()
                                              .Add("levelNumber", &LevelHandler::levelNumber)
                                              .Add("environment", &LevelHandler::environment)
                                              .Required()
                                              .Add("level", &LevelHandler::level)
                                              .Required()
                                              .Add("levelHolder", &LevelHandler::levelHolder)
                                              .Required()
                                              .Add("loadManulLevel", &LevelHandler::loadManulLevel)
                                              .Build();
  return &table;
}

}  // namespace game
