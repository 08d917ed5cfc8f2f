/*
 * Fills the class registry with the prop behaviours, pairing each type with the string a scene
 * uses for it. It has to run before a scene that names one of them is loaded.
 */
#include "game/props/PropClasses.h"

#include "game/props/AnimationTest.h"
#include "game/props/Ballz.h"
#include "game/props/BarrierOpeningScript.h"
#include "game/props/BrickBreak.h"
#include "game/props/ChangeTexture.h"
#include "game/props/CreateRagDoll.h"
#include "game/props/DelayedMoveBox.h"
#include "game/props/DestoryPoles.h"
#include "game/props/AxisRotation.h"
#include "game/props/Gravitytest.h"
#include "game/props/ObjectRotate.h"
#include "game/props/RotateAround.h"
#include "game/props/SphereBall.h"
#include "game/props/SpingBox.h"
#include "game/props/Spinner.h"
#include "game/props/WallsCollide.h"
#include "game/props/box_out.h"
#include "game/props/ima.h"
#include "game/props/testTime.h"
#include "platform/core/ClassRegistry.h"

namespace game {

// Each string repeats the class name exactly, odd spellings and lower case included:
// "DestoryPoles" is also what that class's typeName() returns. Correcting a spelling here alone
// would cut off the scenes that use it. A new prop needs its own line here and its header above,
// as Add is instantiated with the type itself.
void RegisterPropClasses(engine::ClassRegistry& r) {
  r.Add<AnimationTest>("AnimationTest");
  r.Add<Ballz>("Ballz");
  r.Add<BarrierOpeningScript>("BarrierOpeningScript");
  r.Add<BrickBreak>("BrickBreak");
  r.Add<ChangeTexture>("ChangeTexture");
  r.Add<CreateRagDoll>("CreateRagDoll");
  r.Add<DelayedMoveBox>("DelayedMoveBox");
  r.Add<DestoryPoles>("DestoryPoles");
  r.Add<FanRotation>("FanRotation");
  r.Add<Gravitytest>("Gravitytest");
  r.Add<HammerRotation>("HammerRotation");
  r.Add<ObjectRotate>("ObjectRotate");
  r.Add<RotateAround>("RotateAround");
  r.Add<SphereBall>("SphereBall");
  r.Add<SpingBox>("SpingBox");
  r.Add<Spinner>("Spinner");
  r.Add<WallsCollide>("WallsCollide");
  r.Add<box_out>("box_out");
  r.Add<ima>("ima");
  r.Add<testTime>("testTime");
}

}  // namespace game
