#pragma once
// Holds the two buttons that open the settings tabs from the pause panel;
// it has no behaviour of its own.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class SettingPanelButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> controlButton, soundButton;  // scene-set

  std::string_view typeName() const override { return "SettingPanelButton"; }
  const engine::FieldTable* fields() const override;
};

}  // namespace game
