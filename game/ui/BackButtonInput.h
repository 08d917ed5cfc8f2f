#pragma once
// Back navigation of the main menu. The back key (Escape, or the gamepad's
// back button) closes the topmost popup or sub-panel and, on the menu root,
// shows or hides the quit confirmation; the top-bar back button does the
// same for the sub-panels but leaves the rate-us panel and the reward popups
// alone. The top-bar button's picture says where it leads: "back" while a
// sub-panel is open, "quit" on the menu root.

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class Gamepad;
class Image;
class Keyboard;
}  // namespace engine

namespace game {

class BackButtonInput : public engine::Behaviour {
 public:
  // Scene-set, in declaration order.
  engine::Ref<engine::GameObject> achievementPanel, carSelection, modeSelection, settingPanel, quitPanel, ratePopup;
  engine::Ref<engine::Image> backButtonImage;
  engine::Ref<engine::GameObject> moreCoinsPopUp, moreCashPopUp;
  std::string back = "back", quit = "quit";  // sprite names of the two looks
  int cheat = 0;                             // reset at creation, not used otherwise
  engine::Ref<engine::AudioSource> audio_;   // present, not used

  std::string_view typeName() const override { return "BackButtonInput"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;

  void TopBarBack();
  void BackButtonImage();
  void QuitButtonImage();
  // What one press of the back key does (Update calls it on the key's down).
  void BackKey();

 private:
  bool MenuRootShown() const;
  // A binding waiting for its key takes this press for itself.
  bool KeyTakenByAControl() const;
  void ShowMenuRoot();

  const engine::Keyboard* keys_ = nullptr;
  const engine::Gamepad* pad_ = nullptr;
  engine::Ref<engine::GameObject> menuRoot_;  // first child of "Main Menu"
};

}  // namespace game
