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
