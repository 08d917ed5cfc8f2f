#pragma once
// On each taxi marker: tells the marker's stay timer every frame whether the
// taxi is within 7 units of the marker.

#include "platform/core/Behaviour.h"

namespace game {

class CheckPoint;
class TaxiMode;

class TaxiParking : public engine::Behaviour {
 public:
  static constexpr float kRadius = 7;  // world units, strictly less than
  static constexpr std::string_view kTaxiTag = "TaxiMode";

  // Scene-set: the stay timer of the same marker.
  engine::Ref<CheckPoint> checkPoint;

  std::string_view typeName() const override { return "TaxiParking"; }
  const engine::FieldTable* fields() const override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<TaxiMode> taxi_;
};

}  // namespace game
