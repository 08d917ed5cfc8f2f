// The showroom's display models and the records it browses, one per entry
// of the vehicle file, in its order: the same entries the driving scene's
// templates are built from. Display models carry no physics: the menu has
// no world for them to fall into.

#include <string>

#include "content/MenuPanels.h"
#include "content/VehicleCatalog.h"
#include "content/VehicleModel.h"
#include "content/VehicleStats.h"
#include "game/ui/CarSelection.h"
#include "game/ui/ModeOutFits.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Vec3;

namespace {

// Dressed as the driving car is, standing on the turntable with its wheels
// where the springs hold them at rest.
GameObject& BuildModel(GameObject& turntable, const VehicleEntry& v) {
  GameObject& root = turntable.CreateChild(v.name);
  VehicleModel::Dress(root, v);
  for (size_t i = 0; i < v.handling.wheels.size(); ++i) {
    GameObject& w = VehicleModel::AddWheel(root, v, i);
    w.transform().SetLocalPosition(v.handling.wheels[i].position - Vec3{0, v.handling.wheels[i].restLength, 0});
  }
  constexpr float kTurntableTop = 0.05f;  // metres
  root.transform().SetLocalPosition({0, kTurntableTop + VehicleModel::RestHeight(v), 0});
  root.SetActive(false);
  return root;
}

}  // namespace

void BuildShowroomVehicles(GameObject& turntable, game::CarSelection& showroom) {
  for (const VehicleEntry& e : VehicleCatalog::Of(turntable.engine()).vehicles) {
    game::CarSelection::Vehicle v;
    v.vehicle = &BuildModel(turntable, e);
    (e.currency == "Coin" ? v.vehiclePrice : v.gem) = e.price;
    v.type = e.currency;
    v.vehicleClass = e.vehicleClass;
    ShowroomBars bars = VehicleStats::Bars(e.handling);
    v.vehicleSpeed = bars.speed;
    v.vehicleWeight = bars.weight;
    v.vehicleGrip = bars.grip;
    v.vehicleTurbo = bars.turbo;
    showroom.vehicleModel.push_back(v);
  }
}

// A block figure beside the turntable: three faces, tops, bottoms and hair
// styles to pick from, all hidden until the outfit is chosen.
void BuildShowroomDriver(engine::Scene& s) {
  GameObject& driver = s.CreateObject("Driver");
  driver.transform().SetLocalPosition({3.6f, 0, 0.5f});
  driver.transform().SetLocalEulerAngles({0, -30, 0});
  auto& outfit = driver.AddComponent<game::ModeOutFits>();
  const engine::Color cloth[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.8f, 1}, {0.95f, 0.95f, 0.9f, 1}};
  const engine::Color skin[] = {{0.96f, 0.8f, 0.67f, 1}, {0.75f, 0.55f, 0.4f, 1}, {0.45f, 0.3f, 0.2f, 1}};
  const engine::Color hairs[] = {{0.1f, 0.08f, 0.05f, 1}, {0.85f, 0.7f, 0.3f, 1}, {0.6f, 0.25f, 0.1f, 1}};
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    auto add = [&](std::vector<engine::Ref<GameObject>>& list, const std::string& name, MeshShape shape, Vec3 size,
                   Vec3 at, engine::Color c) {
      GameObject& o = driver.CreateChild(name);
      o.transform().SetLocalPosition(at);
      o.AddComponent<MeshRenderer>(shape, size, Material{c});
      o.SetActive(false);
      list.push_back(&o);
    };
    add(outfit.bottom, "Bottom " + n, MeshShape::Box, {0.45f, 0.85f, 0.3f}, {0, 0.43f, 0}, cloth[(i + 1) % 3]);
    add(outfit.top, "Top " + n, MeshShape::Box, {0.55f, 0.65f, 0.32f}, {0, 1.18f, 0}, cloth[i]);
    add(outfit.face, "Face " + n, MeshShape::Sphere, {0.34f, 0.38f, 0.34f}, {0, 1.72f, 0}, skin[i]);
    add(outfit.hair, "Hair " + n, i == 2 ? MeshShape::Cone : MeshShape::Sphere, {0.36f, 0.2f, 0.36f},
        {0, 1.9f, 0}, hairs[i]);
  }
}

}  // namespace content
