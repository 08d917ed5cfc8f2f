#pragma once
// Base of the controls a player can use: buttons, sliders, toggles. A
// control that is not interactable stays visible (drawn greyed out) but
// ignores the pointer and the automation runner.
//
// Besides what a click does, every control reports the pointer going down
// on it and coming up again (onPointerDown, onPointerUp): held controls such
// as pedals act on those. A click is a down and an up on the same control;
// its onClick runs before the onPointerUp of the same release, so an action
// bound to both ends in the released state.

#include "platform/core/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  // SetInteractable (bool).
  const OperationTable* operations() const override;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Usable now: interactable, enabled, and active in a running scene.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  // Held down by at least one pointer (mouse button or finger) right now.
  bool pressed() const { return heldBy_ > 0; }
  // The pointer layer counts the pointers holding the control, so that two
  // fingers on one pedal release it only when the last one lifts.
  void AddHold() { ++heldBy_; }
  void RemoveHold() { heldBy_ = heldBy_ > 0 ? heldBy_ - 1 : 0; }

  ClickEvent onPointerDown{*this, "onPointerDown"};
  ClickEvent onPointerUp{*this, "onPointerUp"};

 protected:
  // A control's own table with the operations every control shares appended.
  static OperationTable WithSelectableOps(OperationTable own);

 private:
  bool interactable_ = true;
  int heldBy_ = 0;
};

}  // namespace engine
