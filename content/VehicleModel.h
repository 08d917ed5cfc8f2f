#pragma once
// How a vehicle looks, built from its entry in the vehicle file: a low-poly
// body in its class's silhouette (see VehicleShape), tinted windows, lamps
// as meshes on the root (no extra objects in the car's tree), and one wheel
// object per mount with its tyre, rim and a spoke bar (it shows the wheel turn).
// The driving template and the showroom's display model are both dressed
// here, so they look alike.

#include <cstddef>
#include <vector>

#include "content/VehicleFile.h"
#include "game/levels/VehicleLamps.h"

namespace engine {
class GameObject;
}

namespace content {

struct VehicleModel {
  // The body's centre above the root, metres; the collider sits there too.
  static constexpr float kBodyLift = 0.1f;

  // Dresses the body and returns its lamps, for a VehicleLamps to light.
  static std::vector<game::VehicleLamps::Lamp> Dress(engine::GameObject& root, const VehicleEntry& v);
  // The child "Wheel FL" (FR, RL, RR) at its mount, with its tyre mesh.
  static engine::GameObject& AddWheel(engine::GameObject& root, const VehicleEntry& v, size_t index);
  // Height of the root above the ground with the springs at rest, metres:
  // where a display model stands so its tyres touch the floor.
  static float RestHeight(const VehicleEntry& v);
};

}  // namespace content
