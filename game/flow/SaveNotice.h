#pragma once
// Tells the player, once a session, when progress is not being kept: the
// store could not be written (read-only folder, full disk) or the saved game
// had to be set aside. A short line over every scene for a few seconds; the
// log has the details. Lives on an object that survives scene loads.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class SaveNotice : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "save notice canvas";
  static constexpr float kShowSeconds = 6;  // real seconds, also while paused

  std::string_view typeName() const override { return "SaveNotice"; }
  const engine::FieldTable* fields() const override;
  void Update() override;

  // Scene-set: the panel shown and hidden, and its text.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> message;

 private:
  enum class State { Waiting, Showing, Done };
  State state_ = State::Waiting;
  double hideAt_ = 0;  // unscaled seconds
};

}  // namespace game
