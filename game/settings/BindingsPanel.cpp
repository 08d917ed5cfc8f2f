/*
 * Rebinds driving actions by arming a wait and polling for the next press. Rebind and RebindPad
 * turn a name into an action and pass it to StartWait, which records what is awaited; Update then
 * polls the devices and hands a hit to Finish. Finish stores the bindings, ends the wait and
 * redraws the labels. The working copy in bindings_ is what the labels show, so each change to it
 * is followed by Refresh.
 */
#include "game/settings/BindingsPanel.h"

#include "game/flow/Prefs.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Key;

void BindingsPanel::Awake() {
  // Update tests both pointers before polling, so a wait whose device is absent stays pending
  // until it is cancelled or replaced.
  keys_ = engine().services().Get<engine::Keyboard>();
  pad_ = engine().services().Get<engine::Gamepad>();
}

void BindingsPanel::OnEnable() {
  bindings_ = DrivingBindings::Load(Prefs(*this), &log());
  Refresh();
}

// A wait left armed would bind the first key pressed after the panel is shown again.
void BindingsPanel::OnDisable() { CancelRebind(); }

// Waits for the next key (a keyboard action) or controller button (a
// controller action); a name that is neither is a log line.
void BindingsPanel::StartWait(std::optional<DriveAction> key, std::optional<PadAction> pad, const std::string& name,
                              std::string_view what) {
  // Returning before anything is assigned leaves an earlier wait and its prompt as they were.
  if (!key && !pad) {
    log().Error("No " + std::string(what) + " action named '" + name + "' to bind");
    return;
  }
  PlayClick(engine());
  // Both are assigned, one of them empty, so a new key wait replaces a pending controller wait and
  // the other way round.
  waitingKey_ = key;
  waitingPad_ = pad;
  if (prompt) prompt->setText((key ? "Press a key for " : "Press a controller button for ") + name);
}

void BindingsPanel::Rebind(const std::string& action) {
  StartWait(DrivingBindings::ActionFromName(action), std::nullopt, action, "driving");
}

void BindingsPanel::RebindPad(const std::string& action) {
  StartWait(std::nullopt, DrivingBindings::PadActionFromName(action), action, "controller");
}

void BindingsPanel::ResetBindings() {
  PlayClick(engine());
  // An armed wait would otherwise put the next key on top of the fresh defaults.
  CancelRebind();
  DrivingBindings::Forget(Prefs(*this));
  bindings_ = DrivingBindings::Defaults();
  Refresh();
  log().Info("Driving controls reset to the defaults");
}

void BindingsPanel::CancelRebind() {
  waitingKey_.reset();
  waitingPad_.reset();
  if (prompt) prompt->setText("");
}

void BindingsPanel::Update() {
  if (waitingKey_ && keys_) {
    // The scan follows the enum order, so of two keys going down together the lower value wins. F5
    // is passed over and the wait goes on.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
      auto k = static_cast<Key>(i);
      if (!keys_->wentDown(k) || k == Key::F5) continue;
      if (k == Key::Escape && *waitingKey_ != DriveAction::Pause) {
        CancelRebind();
        return;
      }
      bindings_.BindKey(*waitingKey_, k);
      // The message is built before Finish empties waitingKey_, and the return keeps the loop from
      // reading the emptied optional.
      Finish(std::string(DrivingBindings::Name(*waitingKey_)) + " is now " + bindings_.Label(*waitingKey_));
      return;
    }
  }
  if (waitingPad_ && pad_) {
    for (int i = 0; i < static_cast<int>(engine::GamepadButton::Count); ++i) {
      auto b = static_cast<engine::GamepadButton>(i);
      if (!pad_->wentDown(b)) continue;
      bindings_.BindPad(*waitingPad_, b);
      Finish(std::string(DrivingBindings::Name(*waitingPad_)) + " is now " +
             std::string(DrivingBindings::ButtonName(b)));
      return;
    }
  }
  // A controller wait scans no keys, so Escape is tested here; a button pressed in the same update
  // has already won and cleared the wait.
  if (waitingPad_ && keys_ && keys_->wentDown(Key::Escape)) CancelRebind();
}

void BindingsPanel::Finish(const std::string& message) {
  bindings_.Save(Prefs(*this));
  log().Info(message);
  CancelRebind();
  Refresh();
}

void BindingsPanel::Refresh() {
  // The shorter of action count and label list sets the bound: three labels for more actions fill
  // indices 0 to 2.
  for (int i = 0; i < DrivingBindings::kActions && i < static_cast<int>(keyLabels.size()); ++i)
    if (keyLabels[i]) keyLabels[i]->setText(bindings_.Label(static_cast<DriveAction>(i)));
  for (int i = 0; i < DrivingBindings::kPadActions && i < static_cast<int>(padLabels.size()); ++i)
    if (padLabels[i]) padLabels[i]->setText(DrivingBindings::ButtonName(bindings_.pad(static_cast<PadAction>(i))));
}

const engine::OperationTable* BindingsPanel::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<BindingsPanel>()
                                              .Add("Rebind", &BindingsPanel::Rebind)
                                              .Add("RebindPad", &BindingsPanel::RebindPad)
                                              .Add("ResetBindings", &BindingsPanel::ResetBindings)
                                              .Add("CancelRebind", &BindingsPanel::CancelRebind)
                                              .Build();
  return &t;
}

const engine::FieldTable* BindingsPanel::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<BindingsPanel>()
                                              .Add("keyLabels", &BindingsPanel::keyLabels)
                                              .Add("padLabels", &BindingsPanel::padLabels)
                                              .Add("prompt", &BindingsPanel::prompt)
                                              .Build();
  return &table;
}

}  // namespace game
