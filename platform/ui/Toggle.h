#pragma once
// An on/off control: options such as "invert steering" or "show ghost car".

#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Toggle() = default;
  explicit Toggle(bool on) : isOn_(on) {}
  std::string_view typeName() const override { return "Toggle"; }
  const FieldTable* fields() const override;  // UiFields.cpp
  // SetIsOn (bool), Flip, SetInteractable (bool).
  const OperationTable* operations() const override;

  bool isOn() const { return isOn_; }
  // Sets the state from code, usable or not, and tells onValueChanged when
  // it changes. False when unchanged, or when asked from inside onValueChanged.
  bool SetIsOn(bool on);
  // For loading saved settings into the control without side effects.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // What a press does: flips the state if the toggle is usable now.
  bool Flip();

  BoolEvent onValueChanged{*this, "onValueChanged"};

 private:
  bool isOn_ = false;
};

}  // namespace engine
