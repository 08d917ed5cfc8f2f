#include "content/VehicleModel.h"

#include <algorithm>

#include "content/Looks.h"
#include "platform/core/GameObject.h"

namespace content {

using engine::MeshShape;
using engine::Vec3;

namespace {

constexpr const char* kWheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
constexpr engine::Color kGlass{0.12f, 0.16f, 0.22f, 1};
constexpr engine::Color kTyre{0.08f, 0.08f, 0.08f, 1};
constexpr float kTyreWidth = 0.3f;  // metres

}  // namespace

void VehicleModel::Dress(engine::GameObject& root, const VehicleEntry& v) {
  const VehicleLook& l = v.look;
  looks::AddMesh(root, MeshShape::Box, l.body, looks::Paint(l.paint, 0.35f), {0, kBodyLift, 0});
  looks::AddMesh(root, MeshShape::Box, {l.body.x * 0.9f, l.cabinHeight, l.cabinLength}, looks::Paint(kGlass, 0.7f),
                 {0, kBodyLift + l.body.y / 2 + l.cabinHeight / 2, -l.cabinOffset});
  for (float side : {-0.6f, 0.6f}) {
    float x = side * l.body.x / 1.8f;  // lamps near the corners whatever the width
    looks::AddMesh(root, MeshShape::Box, {0.35f, 0.15f, 0.06f}, looks::Glow({1, 0.95f, 0.8f, 1}, 1.2f),
                   {x, kBodyLift + 0.15f, l.body.z / 2 + 0.02f});
    looks::AddMesh(root, MeshShape::Box, {0.35f, 0.15f, 0.06f}, looks::Glow({1, 0.1f, 0.05f, 1}, 0.9f),
                   {x, kBodyLift + 0.15f, -l.body.z / 2 - 0.02f});
  }
}

engine::GameObject& VehicleModel::AddWheel(engine::GameObject& root, const VehicleEntry& v, size_t index) {
  const engine::WheelSettings& s = v.handling.wheels[index];
  engine::GameObject& w = root.CreateChild(kWheelNames[std::min<size_t>(index, 3)]);
  w.transform().SetLocalPosition(s.position);
  // A cylinder's axis is its local y: lay it along the axle (x).
  float d = s.radius * 2;
  looks::AddMesh(w, MeshShape::Cylinder, {d, kTyreWidth, d}, looks::Paint(kTyre)).rotation =
      engine::Quat::Euler(0, 0, 90);
  return w;
}

float VehicleModel::RestHeight(const VehicleEntry& v) {
  float h = 0;
  for (const auto& w : v.handling.wheels) h = std::max(h, w.radius + w.restLength - w.position.y);
  return h;
}

}  // namespace content
