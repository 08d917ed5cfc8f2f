#pragma once
// Level objects that react to the player's car, by their object's name:
// "Finish Position" (a trigger that completes the level), "Star" (a pickup)
// and any other name (an obstacle that fails the level on the first touch).

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class GameHandler;

class VehicleCollision : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";
  static constexpr std::string_view kFinish = "Finish Position";
  static constexpr std::string_view kStar = "Star";

  engine::Ref<GameHandler> gameHandler;

  std::string_view typeName() const override { return "VehicleCollision"; }
  const engine::FieldTable* fields() const override;
  const engine::OperationTable* operations() const override;
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(const engine::Contact& c) override;

  void CollisionDetect(const std::string& collisionState);
  void CollectStat();

 private:
  // The level's handler, looked up by its tag once and again only after it
  // is gone (a lookup walks the whole active scene).
  GameHandler* Handler();
};

}  // namespace game
