/*
 * Ties each flow behaviour's scene name to its C++ type; a new one needs its own Add line, spelled
 * as the scenes spell it.
 */
#include "game/flow/FlowClasses.h"

#include "game/flow/ConscentPopup.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/NewGame.h"
#include "game/flow/SaveNotice.h"
#include "game/flow/Splash.h"
#include "platform/core/ClassRegistry.h"

namespace game {

void RegisterFlowClasses(engine::ClassRegistry& r) {
  r.Add<ConscentPopup>("ConscentPopup");
  r.Add<LoadingScreen>("LoadingScreen");
  r.Add<NewGame>("NewGame");
  r.Add<SaveNotice>("SaveNotice");
  r.Add<Splash>("Splash");
}

}  // namespace game
