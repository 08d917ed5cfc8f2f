#pragma once
// The statistics tab of the settings panel: balances and counters, each
// with the "#,#" pattern (zero shows as the empty text) and its suffix,
// filled whenever the tab is shown.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class StatesPanel : public engine::Behaviour {
 public:
  // Scene-set, in declaration order. star4_Rides and star3_Rides are not filled.
  engine::Ref<engine::Text> currCoins, currCash, totalCoins, totalCash, totalRides, classA_Rides, classB_Rides,
      classC_Rides, totalCrash, star5_Rides, star4_Rides, star3_Rides, totalRepair;

  std::string_view typeName() const override { return "StatesPanel"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override { InitValues(); }

  void InitValues();
};

}  // namespace game
