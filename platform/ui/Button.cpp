/*
 * Click runs onClick only while the button is interactable, and passes back what Invoke returns.
 */
#include "platform/ui/Button.h"

namespace engine {

const OperationTable* Button::operations() const {
  static const OperationTable table = WithSelectableOps(OperationsOf<Button>().Add("Click", &Button::Click).Build());
  return &table;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  return onClick.Invoke();
}

}  // namespace engine
