/*
 * Publishes setText by name through one table that every Text shares.
 */
#include "platform/ui/Text.h"

namespace engine {

const OperationTable* Text::operations() const {
  static const OperationTable table = OperationsOf<Text>().Add("SetText", &Text::setText).Build();
  return &table;
}

}  // namespace engine
