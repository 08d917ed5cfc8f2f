#pragma once
// The tip box of the loading screen: shows the next tip of a list each time
// it is shown, the rotation kept across runs in "TipNumber".

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class GameTips : public engine::Behaviour {
 public:
  static constexpr std::string_view kLead = "<color=#FF0000FF>Tip: </color>";

  engine::Ref<engine::Text> tipText;  // scene-set
  std::vector<std::string> tips;      // scene-set, in rotation order
  int index = 0;                      // run time: the tip shown

  std::string_view typeName() const override { return "GameTips"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

  void ShowTips();
};

}  // namespace game
