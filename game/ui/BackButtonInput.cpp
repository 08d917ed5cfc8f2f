/*
 * Handles going back through the main menu, from a key press or from calls made by name through
 * the operation table. Update turns a press into BackKey, while TopBarBack is a separate path with
 * its own tests; both use the menu root's visibility to decide between asking to quit and closing
 * a panel. The panels' active flags are the only navigation state, so no history of opened panels
 * is kept. Awake has to run first, because it finds the menu root and the input devices that the
 * other methods read.
 */
#include "game/ui/BackButtonInput.h"

#include <vector>

#include "game/ui/KeyCapture.h"
#include "game/ui/MenuSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr std::string_view kMainMenuName = "Main Menu";

// An unset reference counts as hidden, so a panel the scene leaves out is skipped by the tests
// below.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
void Hide(const engine::Ref<engine::GameObject>& o) {
  if (o) o->SetActive(false);
}
void Toggle(const engine::Ref<engine::GameObject>& o) {
  if (o) o->SetActive(!o->activeSelf());
}
}  // namespace

// The table is built on the first call and then shared by all instances. BackKey is not listed, so
// it can't be called by name through it; Update calls it.
const engine::OperationTable* BackButtonInput::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<BackButtonInput>()
                                              .Add("TopBarBack", &BackButtonInput::TopBarBack)
                                              .Add("BackButtonImage", &BackButtonInput::BackButtonImage)
                                              .Add("QuitButtonImage", &BackButtonInput::QuitButtonImage)
                                              .Build();
  return &t;
}

const engine::FieldTable* BackButtonInput::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<BackButtonInput>()
                                              .Add("achievementPanel", &BackButtonInput::achievementPanel)
                                              .Add("carSelection", &BackButtonInput::carSelection)
                                              .Add("modeSelection", &BackButtonInput::modeSelection)
                                              .Add("settingPanel", &BackButtonInput::settingPanel)
                                              .Add("quitPanel", &BackButtonInput::quitPanel)
                                              .Add("ratePopup", &BackButtonInput::ratePopup)
                                              .Add("backButtonImage", &BackButtonInput::backButtonImage)
                                              .Add("moreCoinsPopUp", &BackButtonInput::moreCoinsPopUp)
                                              .Add("moreCashPopUp", &BackButtonInput::moreCashPopUp)
                                              .Add("back", &BackButtonInput::back)
                                              .Add("quit", &BackButtonInput::quit)
                                              .Add("cheat", &BackButtonInput::cheat)
                                              .Add("audio_", &BackButtonInput::audio_)
                                              .Build();
  return &table;
}

void BackButtonInput::Awake() {
  cheat = 0;
  keys_ = engine().services().Get<engine::Keyboard>();
  pad_ = engine().services().Get<engine::Gamepad>();
  // The root is taken by position, so the order of children under "Main Menu" matters. Without it
  // MenuRootShown stays false and the key takes the sub-panel branch.
  engine::GameObject* menu = engine().Find(kMainMenuName);
  menuRoot_ = menu ? menu->child(0) : nullptr;
  if (!menuRoot_) log().Error("Back button: no menu root under '" + std::string(kMainMenuName) + "'");
}

void BackButtonInput::Update() {
  // Either device may be null, in which case the other still works.
  bool down = (keys_ && keys_->wentDown(engine::Key::Escape)) || (pad_ && pad_->wentDown(engine::GamepadButton::Back));
  if (down && !KeyTakenByAControl()) BackKey();
}

// Looked up on the press only: a binding row may wait anywhere in the menu.
bool BackButtonInput::KeyTakenByAControl() const {
  // The search starts at this object, so only captures on it or below it can hold the key back.
  std::vector<KeyCapture*> captures;
  gameObject().GetComponentsInChildren(captures);
  for (const KeyCapture* c : captures)
    if (c->capturingKeys()) return true;
  return false;
}

bool BackButtonInput::MenuRootShown() const { return Shown(menuRoot_); }

void BackButtonInput::ShowMenuRoot() {
  if (menuRoot_) menuRoot_->SetActive(true);
}

void BackButtonInput::BackKey() {
  PlayClick(engine());
  if (MenuRootShown()) {
    // The rate popup uses up the whole press: the quit panel and the button picture stay as they
    // were.
    if (Shown(ratePopup)) {
      Hide(ratePopup);
      return;
    }
    // A reward popup closes and the quit confirmation answers the same press.
    if (Shown(moreCoinsPopUp)) Hide(moreCoinsPopUp);
    else if (Shown(moreCashPopUp)) Hide(moreCashPopUp);
    // A toggle, so a second press on the root takes the confirmation away again.
    Toggle(quitPanel);
    QuitButtonImage();
    return;
  }
  // Away from the root a reward popup closes alone. The panel beneath it stays open, and returning
  // early keeps the button picture unchanged.
  if (Shown(moreCoinsPopUp)) {
    Hide(moreCoinsPopUp);
    return;
  }
  if (Shown(moreCashPopUp)) {
    Hide(moreCashPopUp);
    return;
  }
  if (Shown(settingPanel)) log().Info("Setting ");
  // The list order decides which panel closes if several are shown, and the break limits a press
  // to one. The root is shown again only when a panel was closed.
  for (const engine::Ref<engine::GameObject>* panel : {&settingPanel, &carSelection, &modeSelection, &achievementPanel}) {
    if (!Shown(*panel)) continue;
    Hide(*panel);
    ShowMenuRoot();
    break;
  }
  QuitButtonImage();
}

// Each test sees the state the earlier ones left: closing a sub-panel shows
// the menu root after test 1 has run, so the same press never also asks to
// quit.
void BackButtonInput::TopBarBack() {
  PlayClick(engine());
  if (MenuRootShown()) Toggle(quitPanel);
  if (Shown(settingPanel)) {
    log().Info("Setting ");
    Hide(settingPanel);
    ShowMenuRoot();
  }
  // There is no break here, unlike in BackKey: one press closes every listed panel that is open.
  for (const engine::Ref<engine::GameObject>* panel : {&carSelection, &modeSelection, &achievementPanel}) {
    if (!Shown(*panel)) continue;
    Hide(*panel);
    ShowMenuRoot();
  }
  QuitButtonImage();
}

void BackButtonInput::BackButtonImage() {
  if (backButtonImage) backButtonImage->setSprite(back);
}

void BackButtonInput::QuitButtonImage() {
  if (backButtonImage) backButtonImage->setSprite(quit);
}

}  // namespace game
