#pragma once
// The pieces of content/scenes/templates.json every scene the player drives
// in shares, for the scenes still built in code (the ring levels): the main
// camera with its two follow rigs ("Driving Camera"), the ground, and the
// driving interface on "Canves" ("Driving Canves": the vehicle spawner, the
// driving controls, the gear selector, the start button and the car's sound
// switches, their bindings made). The parking levels take the same templates
// in content/scenes/driving.json.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct DrivingRig {
  // The popup slots of the interface; the parking scene fills them, other
  // scenes remove them.
  struct Popups {
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* levelFail = nullptr;
  };
  Popups hud;

  // The camera and the ground; returns the "Environment" root the level
  // controller hides and shows.
  static engine::GameObject& World(engine::Scene& s);
  // The driving interface; built after the scene's level logic so that it
  // comes later in hierarchy order.
  static DrivingRig Controls(engine::Scene& s);
};

}  // namespace content
