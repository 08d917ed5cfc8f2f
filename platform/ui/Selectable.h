#pragma once
// Base of the controls a player can use: buttons, sliders, toggles. A
// control that is not interactable stays visible (drawn greyed out) but
// ignores the pointer and the automation runner.

#include "platform/core/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  // SetInteractable (bool).
  const OperationTable* operations() const override;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Usable now: interactable, enabled, and active in a running scene.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

 protected:
  // A control's own table with the operations every control shares appended.
  static OperationTable WithSelectableOps(OperationTable own);

 private:
  bool interactable_ = true;
};

}  // namespace engine
