#pragma once
// The bay's two sensors. The bay's trigger volumes are named "FrontCollider"
// and "RearCollider"; the car carries "FrontCarCollider" and
// "RearCarCollider". A sensor's flag is set when the matching car collider
// enters it and cleared when anything leaves it.

#include "platform/core/Behaviour.h"

namespace game {

class GameHandler;

// The rules both sensor behaviours share.
struct BaySensor {
  static constexpr std::string_view kFront = "FrontCollider";
  static constexpr std::string_view kRear = "RearCollider";
  static constexpr std::string_view kCarFront = "FrontCarCollider";
  static constexpr std::string_view kCarRear = "RearCarCollider";

  static void Enter(GameHandler& gh, std::string_view sensor, std::string_view other);
  static void Exit(GameHandler& gh, std::string_view sensor);
};

class ParkingPosition : public engine::Behaviour {
 public:
  engine::Ref<GameHandler> gameHandler;

  std::string_view typeName() const override { return "ParkingPosition"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnTriggerEnter(const engine::Contact& other) override;
  void OnTriggerExit(const engine::Contact& other) override;
};

}  // namespace game
