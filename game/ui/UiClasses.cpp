/*
 * Binds each menu and control behaviour to the name by which a scene file asks for it, in one
 * registration call per class.
 */
#include "game/ui/UiClasses.h"

#include "game/ui/BackButtonInput.h"
#include "game/ui/CarSelection.h"
#include "game/ui/GamepadDriving.h"
#include "game/ui/KeyboardDriving.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelScreen.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MobileInput.h"
#include "game/ui/ModeOutFits.h"
#include "game/ui/OrbitCameraShowRoom.h"
#include "game/ui/PauseGamePlay.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RateUsManager.h"
#include "game/ui/RingLevelButton.h"
#include "game/ui/RotateCamera.h"
#include "game/ui/WinPopUp.h"
#include "platform/core/ClassRegistry.h"

namespace game {

// A new behaviour needs its include above as well as a line here. The string is what scene files
// contain, so changing one breaks the scenes that use it. Keep it equal to the class's typeName(),
// as with "PausePanel" or "WinPopUp".
void RegisterUiClasses(engine::ClassRegistry& r) {
  r.Add<BackButtonInput>("BackButtonInput");
  r.Add<CarSelection>("CarSelection");
  r.Add<GamepadDriving>("GamepadDriving");
  r.Add<KeyboardDriving>("KeyboardDriving");
  r.Add<LevelButton>("LevelButton");
  r.Add<LevelScreen>("LevelScreen");
  r.Add<LevelSelection>("LevelSelection");
  r.Add<MainMenu>("MainMenu");
  r.Add<MobileInput>("MobileInput");
  r.Add<ModeOutFits>("ModeOutFits");
  r.Add<OrbitCameraShowRoom>("OrbitCameraShowRoom");
  r.Add<PauseGamePlay>("PauseGamePlay");
  r.Add<PausePanel>("PausePanel");
  r.Add<RateUsManager>("RateUsManager");
  r.Add<RingLevelButton>("RingLevelButton");
  r.Add<RotateCamera>("RotateCamera");
  r.Add<WinPopUp>("WinPopUp");
}

}  // namespace game
