#pragma once
// A control that does something when pressed: menus, pause, retry.

#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  std::string_view typeName() const override { return "Button"; }
  const FieldTable* fields() const override;  // UiFields.cpp
  // Click, SetInteractable (bool).
  const OperationTable* operations() const override;

  // Runs onClick when the button is usable now (see IsInteractable) and not
  // already in the middle of its own click; returns whether it ran.
  bool Click();

  ClickEvent onClick{*this, "onClick"};
};

}  // namespace engine
