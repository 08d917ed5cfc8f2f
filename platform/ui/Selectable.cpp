#include "platform/ui/Selectable.h"

namespace engine {

static const OperationTable& SharedOps() {
  static const OperationTable table =
      OperationsOf<Selectable>().Add("SetInteractable", &Selectable::setInteractable).Build();
  return table;
}

const OperationTable* Selectable::operations() const { return &SharedOps(); }

OperationTable Selectable::WithSelectableOps(OperationTable own) {
  // The shared operations cast to Selectable, which every control is.
  for (const Operation& op : SharedOps().all()) own.Add(op);
  return own;
}

}  // namespace engine
