/*
 * Builds the scene from one file, with no generated steps.
 */
#include "content/PropYard.h"

#include "content/SceneFiles.h"

namespace content {

engine::SceneDef PropYard() { return FileScene("Prop Yard", "prop_yard.json"); }

}  // namespace content
