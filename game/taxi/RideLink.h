#pragma once
// A taxi marker's view of the ride controller: the behaviour of class
// "TaxiMode" on the object tagged "TaxiMode", reached through the fields and
// operations it publishes, so the markers build and test without the ride
// controller's code. Names are resolved once, in Find; the values are read
// when a marker is enabled or a stay completes, never every frame.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Engine;
struct Field;
}  // namespace engine

namespace game {

class GameManager;

class RideLink {
 public:
  static constexpr std::string_view kTag = "TaxiMode";
  static constexpr std::string_view kClass = "TaxiMode";

  // Looks the controller up again; false when the scene has none.
  bool Find(engine::Engine& e);
  engine::Behaviour* controller() const { return controller_.get(); }

  float stayTimeOnMark() const;  // s; 0 without a controller
  bool activeRide() const;       // true: the ride is on its way to the destination
  // The parent of the ride clock's text (rideTime.timerText, or a flat
  // timerText), or null.
  engine::GameObject* clockRow(engine::Engine& e) const;
  // The scene's hub: the controller's gameManager, else the object tagged "GameManager".
  GameManager* hub(engine::Engine& e) const;
  void Call(std::string_view operation) const;

 private:
  engine::Ref<engine::Behaviour> controller_;
  const engine::Field* stay_ = nullptr;
  const engine::Field* active_ = nullptr;
  const engine::Field* rideTime_ = nullptr;
  const engine::Field* timerText_ = nullptr;
  const engine::Field* gameManager_ = nullptr;
};

}  // namespace game
