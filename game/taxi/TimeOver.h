#pragma once
// The time trial's end: shows the best series and this series' totals; OK
// starts a new series from a new location.

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class TaxiMode;

class TimeOver : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::Text> best, totalRides, totalTip, totalCash;
  engine::Ref<TaxiMode> taxiMode;

  std::string_view typeName() const override { return "TimeOver"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

  void OKEY();
};

}  // namespace game
