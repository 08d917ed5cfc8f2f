#include "content/PropTemplates.h"

#include <cmath>
#include <string>

#include "content/Looks.h"
#include "game/props/BarrierOpeningScript.h"
#include "game/props/BrickBreak.h"
#include "game/props/CreateRagDoll.h"
#include "game/props/DelayedMoveBox.h"
#include "game/props/DestoryPoles.h"
#include "game/props/AxisRotation.h"
#include "game/props/SpingBox.h"
#include "game/props/Spinner.h"
#include "game/props/WallsCollide.h"
#include "game/props/box_out.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace content {

using engine::BoxCollider;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using looks::AddMesh;
using looks::Paint;

namespace {

constexpr engine::Color kWarning{0.95f, 0.75f, 0.1f, 1};
constexpr engine::Color kRed{0.85f, 0.15f, 0.1f, 1};
constexpr engine::Color kSteel{0.55f, 0.58f, 0.62f, 1};
constexpr engine::Color kBrick{0.65f, 0.28f, 0.18f, 1};
constexpr engine::Color kConcrete{0.72f, 0.71f, 0.67f, 1};

// A solid box with its look, on a child of `parent`.
GameObject& SolidBox(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, engine::Color c) {
  GameObject& o = parent.CreateChild(name);
  o.transform().SetLocalPosition(at);
  o.AddComponent<BoxCollider>(size);
  AddMesh(o, MeshShape::Box, size, Paint(c));
  return o;
}

// Across a 6 m lane: a post on the left and a 6 m arm that swings up about
// the pivot's local z while the car is inside the 14 m deep trigger before
// and under it.
void BarrierGate(GameObject& root) {
  root.AddComponent<BoxCollider>(Vec3{6, 2, 14}, Vec3{0, 1, 0}).setTrigger(true);
  auto& gate = root.AddComponent<game::BarrierOpeningScript>();
  AddMesh(root, MeshShape::Box, {0.4f, 1.2f, 0.4f}, Paint(kSteel), {-3.3f, 0.6f, 0});
  GameObject& pivot = root.CreateChild("Pivot");
  pivot.transform().SetLocalPosition({-3.1f, 1.1f, 0});
  SolidBox(pivot, "Arm", {3, 0, 0}, {6, 0.2f, 0.2f}, kRed);
  gate.barrierPivot = &pivot;
  gate.zAxis = true;
  gate.rotationSpeed = 90;
  gate.maxAngel = 85;
  gate.minAngel = 0;
  gate.playerTag = "Car";
}

// A 3 m square plate sunk in the road; its trigger reaches 0.5 m above it
// so a car standing on it is touched while it rises.
void LaunchPad(GameObject& root) {
  AddMesh(root, MeshShape::Box, {3.4f, 0.05f, 3.4f}, Paint(kWarning), {0, 0.02f, 0});
  GameObject& pad = root.CreateChild("Pad");
  pad.transform().SetLocalPosition({0, game::box_out::kBottom, 0});
  pad.AddComponent<BoxCollider>(Vec3{3, 1.2f, 3}, Vec3{0, 0.25f, 0}).setTrigger(true);
  SolidBox(pad, "Plate", {0, -0.1f, 0}, {3, 0.5f, 3}, kSteel);
  auto& cycle = pad.AddComponent<game::box_out>();
  cycle.launchSpeed = 2;
  cycle.compressSpeed = 0.5f;
  cycle.frequency = 2;
}

void SlidingWall(GameObject& root) {
  root.AddComponent<BoxCollider>(Vec3{4, 2, 0.5f}, Vec3{0, 1, 0});
  AddMesh(root, MeshShape::Box, {4, 2, 0.5f}, Paint(kWarning), {0, 1, 0});
  auto& w = root.AddComponent<game::WallsCollide>();
  w.minlimit = 1;
  w.maxlimit = 3;
  w.speed = 2;
}

// Hangs 2.5 m up until a touch (the car's roof, a thrown crate).
void FallingBox(GameObject& root) {
  GameObject& box = SolidBox(root, "Box", {0, 2.5f, 0}, {1.5f, 1.5f, 1.5f}, kWarning);
  box.AddComponent<game::DelayedMoveBox>();
}

// 4 m tall, held upright by its constraints until the release.
void Pole(GameObject& root) {
  root.AddComponent<BoxCollider>(Vec3{0.3f, 4, 0.3f}, Vec3{0, 2, 0});
  AddMesh(root, MeshShape::Cylinder, {0.3f, 4, 0.3f}, Paint(kSteel, 0.3f), {0, 2, 0});
  auto& body = root.AddComponent<engine::Rigidbody>(game::DestoryPoles::kMass);
  body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
  root.AddComponent<game::DestoryPoles>();
}

// 4 bricks wide, 3 high, across a 4 m lane.
void BrickWall(GameObject& root) {
  auto& wall = root.AddComponent<game::BrickBreak>();
  wall.parentObj = &root;
  constexpr Vec3 kBrickSize{1, 0.5f, 0.5f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      GameObject& b = root.CreateChild("Brick " + std::to_string(row * 4 + col));
      b.transform().SetLocalPosition({static_cast<float>(col) - 1.5f, 0.26f + 0.5f * static_cast<float>(row), 0});
      // A little apart, so the bricks do not sense each other.
      b.AddComponent<BoxCollider>(Vec3{0.98f, 0.48f, 0.48f}).setTrigger(true);
      AddMesh(b, MeshShape::Box, kBrickSize, Paint(kBrick));
      auto& body = b.AddComponent<engine::Rigidbody>(20.f);
      body.setKinematic(true);
      b.AddComponent<game::BrickBreak>();
      wall.breakableRB.push_back(&body);
    }
}

// A hump across a 4 m lane, driven over along its local z: 4 m up to a
// 0.4 m high, 2 m long top and 4 m down again (slopes of about 5.7 degrees,
// gentle enough for the lowest car's nose).
void Ramp(GameObject& root) {
  constexpr float kRise = 0.4f, kSlope = 4, kTop = 2, kWidth = 4, kThick = 0.2f;  // metres
  const float pitch = std::atan2(kRise, kSlope) * engine::kRad2Deg;
  const float length = std::sqrt(kRise * kRise + kSlope * kSlope);
  for (float side : {-1.f, 1.f}) {
    // Each slope's top face runs from the ground to the top's edge.
    GameObject& slope = SolidBox(root, side < 0 ? "Up" : "Down", {0, kRise / 2 - kThick / 2, side * (kTop + kSlope) / 2},
                                 {kWidth, kThick, length}, kConcrete);
    slope.transform().SetLocalEulerAngles({side * pitch, 0, 0});
  }
  SolidBox(root, "Top", {0, kRise / 2, 0}, {kWidth, kRise, kTop}, kConcrete);
  AddMesh(root, MeshShape::Box, {kWidth, 0.01f, 0.15f}, Paint(kWarning), {0, kRise + 0.005f, kTop / 2 - 0.1f});
  AddMesh(root, MeshShape::Box, {kWidth, 0.01f, 0.15f}, Paint(kWarning), {0, kRise + 0.005f, -kTop / 2 + 0.1f});
}

void Fan(GameObject& root) {
  GameObject& hub = root.CreateChild("Blades");
  hub.transform().SetLocalPosition({0, 2, 0});
  for (int i = 0; i < 2; ++i) {
    auto& blade = AddMesh(hub, MeshShape::Box, {3, 0.3f, 0.1f}, Paint(kSteel));
    blade.rotation = engine::Quat::Euler(0, 0, 90.f * static_cast<float>(i));
  }
  hub.AddComponent<game::FanRotation>().speed = 180;
}

// A hammer head on a 2 m arm swinging about the pivot's x axis.
void Hammer(GameObject& root) {
  GameObject& pivot = root.CreateChild("Pivot");
  pivot.transform().SetLocalPosition({0, 3, 0});
  AddMesh(pivot, MeshShape::Box, {0.2f, 2, 0.2f}, Paint(kSteel), {0, -1, 0});
  SolidBox(pivot, "Head", {0, -2.2f, 0}, {1.2f, 0.6f, 0.6f}, kRed);
  pivot.AddComponent<game::HammerRotation>().speed = 90;
}

void SpinnerProp(GameObject& root) {
  SolidBox(root, "Bar", {0, 0.5f, 0}, {5, 0.4f, 0.4f}, kRed);
  auto& s = root.AddComponent<game::Spinner>();
  s.rotation_ = {0, 45, 0};
  s.speed = 1;
}

void SpringBox(GameObject& root) {
  root.AddComponent<BoxCollider>(Vec3{2, 1, 2}, Vec3{0, 0.5f, 0}).setTrigger(true);
  AddMesh(root, MeshShape::Box, {2, 0.1f, 2}, Paint({0.2f, 0.7f, 0.3f, 1}), {0, 0.05f, 0});
  root.AddComponent<game::SpingBox>();
}

void Ragdoll(GameObject& root) {
  root.AddComponent<BoxCollider>(Vec3{0.5f, 1.7f, 0.3f}, Vec3{0, 0.85f, 0});
  root.AddComponent<engine::Rigidbody>(70.f);
  AddMesh(root, MeshShape::Box, {0.5f, 1.2f, 0.3f}, Paint({0.2f, 0.3f, 0.8f, 1}), {0, 0.6f, 0});
  AddMesh(root, MeshShape::Sphere, {0.35f, 0.35f, 0.35f}, Paint({0.9f, 0.75f, 0.6f, 1}), {0, 1.45f, 0});
}

// A figure standing by the road; its sensor swaps it for the ragdoll.
void StandingFigure(GameObject& root) {
  AddMesh(root, MeshShape::Box, {0.5f, 1.2f, 0.3f}, Paint({0.2f, 0.3f, 0.8f, 1}), {0, 0.6f, 0});
  AddMesh(root, MeshShape::Sphere, {0.35f, 0.35f, 0.35f}, Paint({0.9f, 0.75f, 0.6f, 1}), {0, 1.45f, 0});
  GameObject& sensor = root.CreateChild("Sensor");
  sensor.AddComponent<BoxCollider>(Vec3{1, 1.8f, 1}, Vec3{0, 0.9f, 0}).setTrigger(true);
  sensor.AddComponent<game::CreateRagDoll>().ragdollModel = root.engine().resources().FindTemplate("Ragdoll");
}

}  // namespace

void RegisterPropTemplates(engine::Resources& r) {
  const struct {
    const char* name;
    void (*build)(GameObject&);
  } templates[] = {
      {"Barrier Gate", BarrierGate}, {"Launch Pad", LaunchPad}, {"Sliding Wall", SlidingWall},
      {"Falling Box", FallingBox},   {"Pole", Pole},            {"Brick Wall", BrickWall},
      {"Fan", Fan},                  {"Hammer", Hammer},        {"Spinner", SpinnerProp},
      {"Spring Box", SpringBox},     {"Ragdoll", Ragdoll},      {"Standing Figure", StandingFigure},
      {"Ramp", Ramp},
  };
  for (const auto& t : templates)
    if (!r.FindTemplate(t.name)) r.AddTemplate(t.name, t.build);
}

}  // namespace content
