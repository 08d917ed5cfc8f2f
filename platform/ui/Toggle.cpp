/*
 * Switches the on/off state and reports real changes; Flip adds the usable-now test to SetIsOn.
 */
#include "platform/ui/Toggle.h"

namespace engine {

const OperationTable* Toggle::operations() const {
  static const OperationTable table = WithSelectableOps(
      OperationsOf<Toggle>().Add("SetIsOn", &Toggle::SetIsOn).Add("Flip", &Toggle::Flip).Build());
  return &table;
}

bool Toggle::SetIsOn(bool on) {
  if (on == isOn_) return false;
  if (onValueChanged.RejectWhileFiring("SetIsOn")) return false;
  // Stored before Invoke, so listeners that read isOn() see the new state.
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
  return true;
}

bool Toggle::Flip() { return IsInteractable() && SetIsOn(!isOn_); }

}  // namespace engine
