#pragma once
// The player's vehicles as object templates, in the showroom's order, and the
// "Listener" template the spawner attaches to the car. Each vehicle drives
// differently: its own mass, power, grip and top speed.

#include <vector>

namespace engine {
class Resources;
struct Template;
}  // namespace engine

namespace content {

struct Vehicles {
  static constexpr int kCount = 8;  // one per showroom vehicle, in its order
  // Registers the templates on first use; later calls return the same ones.
  static std::vector<const engine::Template*> Templates(engine::Resources& r);
};

}  // namespace content
