#pragma once
// A one-shot hint popup of the taxi time trial: the first time it is shown it
// pauses the game until its OK control is pressed, and once dismissed it is
// never shown again. Its saved key is the popup object's own name (1 once
// dismissed). Outside the time trial it hides itself.

#include "platform/core/Behaviour.h"

namespace game {

class Guide : public engine::Behaviour {
 public:
  static constexpr std::string_view kTimeTrail = "TimeTrail";

  std::string_view typeName() const override { return "Guide"; }
  const engine::OperationTable* operations() const override;
  void Awake() override { GuidState(); }

  void OkButton();
  void StopTime();
  void InvokeValues();
  void GuidState();
};

}  // namespace game
