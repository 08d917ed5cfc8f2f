#pragma once
// A second bay sensor with the same rules as ParkingPosition, whose handler
// is only ever set in the scene; it logs the name of whatever enters.

#include "platform/core/Behaviour.h"

namespace game {

class GameHandler;

class DestinationCollisionDetection : public engine::Behaviour {
 public:
  engine::Ref<GameHandler> gameHandler;  // scene-set

  std::string_view typeName() const override { return "DestinationCollisionDetection"; }
  const engine::FieldTable* fields() const override;
  void OnTriggerEnter(const engine::Contact& other) override;
  void OnTriggerExit(const engine::Contact& other) override;
};

}  // namespace game
