#pragma once
// The three-position gear selector: 0 drive, 1 park, 2 reverse.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class GearBox : public engine::Behaviour {
 public:
  static constexpr engine::Color kSelected{254 / 255.f, 189 / 255.f, 0, 1};
  static constexpr engine::Color kOther{1, 1, 1, 1};

  // Scene-set.
  engine::Ref<engine::Slider> gearBox;
  std::vector<engine::Ref<engine::Text>> labels;  // indexed by position

  std::string_view typeName() const override { return "GearBox"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { SwitchGear(); }

  void SwitchGear();
};

}  // namespace game
