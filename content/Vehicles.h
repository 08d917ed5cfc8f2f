#pragma once
// The player's vehicles as object templates, one per entry of the vehicle
// file in the showroom's order, and the "Listener" template the spawner
// attaches to the car. Each drives as its entry's handling says.

#include <vector>

namespace engine {
class Engine;
struct Template;
}  // namespace engine

namespace content {

struct Vehicles {
  // Registers the templates on first use; later calls return the same ones.
  static std::vector<const engine::Template*> Templates(engine::Engine& e);
};

}  // namespace content
