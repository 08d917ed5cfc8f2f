// The showroom's display models. Indices 0 to 4 are the five vehicles the
// driving scene spawns (same names and order as its templates); 5 to 7 are
// showroom vehicles the driving scene does not have yet. Display models
// carry no physics: the menu has no world for them to fall into.

#include <string>

#include "content/MenuPanels.h"
#include "game/ui/CarSelection.h"
#include "game/ui/ModeOutFits.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Vec3;

namespace {

struct ModelSpec {
  const char* name;
  Vec3 body;            // length x height x width as x = width, y = height, z = length, metres
  float cabinLength;    // metres
  float cabinHeight;    // metres
  float cabinOffset;    // metres toward the rear (negative z) from the centre
  engine::Color paint;
  // The record the showroom browses.
  int coins, gems;
  const char* currency;  // "Coin" or "Gem"
  const char* vehicleClass;
  float speed, weight, grip, turbo;  // bar fills 0..1
};

// Index 0 is free. Vehicle 2 costs exactly the ten gems of a first start.
constexpr ModelSpec kModels[] = {
    {"Vehicle 0 Hatchback", {1.7f, 0.7f, 3.9f}, 2.0f, 0.65f, 0.4f, {0.85f, 0.15f, 0.15f, 1}, 0, 0, "Coin", "C", 0.45f, 0.35f, 0.6f, 0.3f},
    {"Vehicle 1 Sedan", {1.8f, 0.7f, 4.6f}, 2.3f, 0.6f, 0.2f, {0.15f, 0.35f, 0.8f, 1}, 2000, 0, "Coin", "C", 0.55f, 0.45f, 0.55f, 0.35f},
    {"Vehicle 2 Pickup", {1.9f, 0.9f, 5.1f}, 1.6f, 0.75f, -0.8f, {0.95f, 0.6f, 0.1f, 1}, 0, 10, "Gem", "B", 0.5f, 0.7f, 0.5f, 0.4f},
    {"Vehicle 3 Coupe", {1.8f, 0.6f, 4.3f}, 1.7f, 0.5f, 0.5f, {0.95f, 0.9f, 0.2f, 1}, 8000, 0, "Coin", "B", 0.8f, 0.4f, 0.75f, 0.6f},
    {"Vehicle 4 Van", {2.0f, 1.3f, 5.0f}, 3.4f, 0.6f, 0.5f, {0.9f, 0.9f, 0.92f, 1}, 0, 40, "Gem", "B", 0.4f, 0.9f, 0.45f, 0.3f},
    {"Vehicle 5 Roadster", {1.8f, 0.55f, 4.1f}, 1.1f, 0.35f, 0.7f, {0.1f, 0.7f, 0.4f, 1}, 25000, 0, "Coin", "A", 0.9f, 0.35f, 0.85f, 0.75f},
    {"Vehicle 6 SUV", {2.0f, 1.0f, 4.8f}, 2.8f, 0.7f, 0.4f, {0.25f, 0.25f, 0.28f, 1}, 0, 80, "Gem", "A", 0.7f, 0.85f, 0.7f, 0.6f},
    {"Vehicle 7 Supercar", {2.0f, 0.5f, 4.5f}, 1.6f, 0.45f, 0.3f, {0.6f, 0.1f, 0.7f, 1}, 60000, 0, "Coin", "A", 1.0f, 0.3f, 0.95f, 1.0f},
};

constexpr float kWheelDiameter = 0.7f;  // metres
constexpr engine::Color kGlass{0.2f, 0.3f, 0.4f, 1};
constexpr engine::Color kTyre{0.08f, 0.08f, 0.08f, 1};

void Part(GameObject& parent, const char* name, MeshShape shape, Vec3 size, Vec3 at, engine::Color c) {
  GameObject& o = parent.CreateChild(name);
  o.transform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(shape, size, Material{c});
}

GameObject& BuildModel(GameObject& turntable, const ModelSpec& m) {
  GameObject& root = turntable.CreateChild(m.name);
  float bodyY = kWheelDiameter * 0.5f + m.body.y * 0.5f;
  Part(root, "Body", MeshShape::Box, m.body, {0, bodyY, 0}, m.paint);
  Part(root, "Cabin", MeshShape::Box, {m.body.x * 0.9f, m.cabinHeight, m.cabinLength},
       {0, bodyY + m.body.y * 0.5f + m.cabinHeight * 0.5f, -m.cabinOffset}, kGlass);
  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 == 0 ? -0.5f : 0.5f) * m.body.x;
    float z = (i < 2 ? 0.5f : -0.5f) * m.body.z * 0.72f;
    GameObject& w = root.CreateChild(wheels[i]);
    w.transform().SetLocalPosition({x, kWheelDiameter * 0.5f, z});
    auto& r = w.AddComponent<MeshRenderer>(MeshShape::Cylinder, Vec3{kWheelDiameter, 0.3f, kWheelDiameter}, Material{kTyre});
    r.rotation = engine::Quat::Euler(0, 0, 90);  // axle across the car
  }
  root.transform().SetLocalPosition({0, 0.05f, 0});
  root.SetActive(false);
  return root;
}

}  // namespace

void BuildShowroomVehicles(GameObject& turntable, game::CarSelection& showroom) {
  for (const ModelSpec& m : kModels) {
    game::CarSelection::Vehicle v;
    v.vehicle = &BuildModel(turntable, m);
    v.vehiclePrice = m.coins;
    v.gem = m.gems;
    v.type = m.currency;
    v.vehicleClass = m.vehicleClass;
    v.vehicleSpeed = m.speed;
    v.vehicleWeight = m.weight;
    v.vehicleGrip = m.grip;
    v.vehicleTurbo = m.turbo;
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
