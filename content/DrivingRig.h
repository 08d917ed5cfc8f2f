#pragma once
// What every scene the player drives in shares: the main camera with its two
// follow rigs, the ground, and the driving interface on "Canves" with the
// vehicle spawner, the driving controls, the gear selector, the start button
// and the car's sound switches, their bindings made. The parking levels
// (DrivingScene) and the ring levels (RingLevelScene) add their own level
// logic around it.

#include "content/DrivingHud.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameHandler;
class MobileInput;
class VehicleMenu;
}  // namespace game

namespace content {

struct DrivingRig {
  DrivingHud hud;
  game::VehicleMenu* menu = nullptr;
  game::MobileInput* controls = nullptr;

  // The camera and the ground; returns the "Environment" root the level
  // controller hides and shows.
  static engine::GameObject& World(engine::Scene& s);
  // The driving interface; built after the scene's level logic so that it
  // comes later in hierarchy order.
  static DrivingRig Controls(engine::Scene& s);
  // The guidance arrow ("Directional Arrow", its cone hidden until it has a
  // target), handed to `gh`; it starts over `start`, in metres.
  static void Arrow(engine::Scene& s, game::GameHandler& gh, engine::Vec3 start);
};

}  // namespace content
