#pragma once
// The outcome of pressing a control through the hit tester, for the mouse
// and for the automation runner, which reports the message when a scripted
// press fails.

#include <string>
#include <string_view>

namespace engine {

enum class PressOutcome {
  Pressed,
  Inactive,         // the object is inactive in the hierarchy, or its control is disabled
  NotAControl,      // nothing there a press works on
  NotInteractable,  // the control is shown but switched off for input
  Covered,          // another object takes the pointer at the control's centre
  NothingHit,       // no raycast target there: off screen, outside any canvas, or no graphic
  Refused,          // the control is in the middle of handling a press already
};

std::string_view PressOutcomeName(PressOutcome o);

struct PressResult {
  PressOutcome outcome = PressOutcome::NothingHit;
  std::string message;  // for people: what was pressed, or why not

  bool pressed() const { return outcome == PressOutcome::Pressed; }
};

}  // namespace engine
