#include "game/ui/RingLevelButton.h"

#include "game/flow/LoadingScreen.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* RingLevelButton::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<RingLevelButton>().Add("LoadRingLevel", &RingLevelButton::LoadRingLevel).Build();
  return &t;
}

void RingLevelButton::LoadRingLevel() {
  PlayClick(engine());
  LoadingScreen::Show(engine(), sceneIndex);
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* RingLevelButton::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<RingLevelButton>().Add("sceneIndex", &RingLevelButton::sceneIndex).Build();
  return &table;
}

}  // namespace game
