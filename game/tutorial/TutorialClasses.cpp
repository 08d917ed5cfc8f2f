/*
 * Adds the tutorial's behaviours to a class registry, each under the same name its typeName()
 * returns.
 */
#include "game/tutorial/TutorialClasses.h"

#include "game/tutorial/DragScreen.h"
#include "game/tutorial/Guide.h"
#include "game/tutorial/GuideManager.h"
#include "platform/core/ClassRegistry.h"

namespace game {

void RegisterTutorialClasses(engine::ClassRegistry& r) {
  r.Add<DragScreen>("DragScreen");
  r.Add<Guide>("Guide");
  r.Add<GuideManager>("GuideManager");
}

}  // namespace game
