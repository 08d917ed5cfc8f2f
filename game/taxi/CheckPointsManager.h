#pragma once
// On the root of a taxi location set: the designer's note of the ride
// controller and the passenger in play. No logic reads it.

#include "platform/core/Behaviour.h"

namespace game {

class CheckPointsManager : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> taxiMode;          // the object of the ride controller
  engine::Ref<engine::GameObject> currectPassenger;  // the passenger figure in play

  std::string_view typeName() const override { return "CheckPointsManager"; }
  const engine::FieldTable* fields() const override;
};

}  // namespace game
