#pragma once
// The boot scene's splash: two seconds after it is first enabled it loads the
// main menu, or the tutorial while that is unfinished.

#include "platform/core/Behaviour.h"

namespace game {

class Splash : public engine::Behaviour {
 public:
  static constexpr float kDelaySeconds = 2;

  std::string_view typeName() const override { return "Splash"; }
  const engine::OperationTable* operations() const override;
  void OnEnable() override;

  // Counts `time` seconds down in frame time, then loads the next scene.
  engine::Coroutine Delay_(float time);

 private:
  bool ran_ = false;  // the sequence runs once per start of the boot scene
};

}  // namespace game
