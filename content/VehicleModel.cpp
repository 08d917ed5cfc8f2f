#include "content/VehicleModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/Looks.h"
#include "platform/core/GameObject.h"

namespace content {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;
using game::VehicleLamps;

namespace {

constexpr const char* kWheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
constexpr Color kGlass{0.10f, 0.14f, 0.20f, 1};
constexpr Color kTrim{0.13f, 0.14f, 0.16f, 1};  // bumpers, grille, bed floor
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color kRim{0.78f, 0.80f, 0.83f, 1};
constexpr Color kSpoke{0.35f, 0.37f, 0.40f, 1};
constexpr Color kHeadLamp{1, 0.95f, 0.8f, 1};
constexpr Color kTailLamp{1, 0.08f, 0.04f, 1};
constexpr Color kReverseLamp{0.95f, 0.95f, 1, 1};
constexpr float kTyreWidth = 0.3f;  // metres
constexpr float kRad2Deg = 57.29578f;

// What sets one silhouette apart, in proportions of the look's own sizes.
struct Silhouette {
  float windscreenRun;  // metres the windscreen leans forward per metre of cabin height
  float rearRun;        // the same for the rear window
  bool roof = true;     // a roadster is open
  bool bed = false;     // a pickup's load bed behind the cab
  bool wedge = false;   // the bonnet falls to the nose
  bool spoiler = false;
  bool roofRails = false;
};

Silhouette SilhouetteOf(VehicleShape s) {
  switch (s) {
    case VehicleShape::Hatchback: return {0.7f, 0.15f, true, false, false, true, false};
    case VehicleShape::Sedan: return {0.8f, 0.6f};
    case VehicleShape::Pickup: return {0.5f, 0.f, true, true};
    case VehicleShape::Coupe: return {1.1f, 1.0f, true, false, true};
    case VehicleShape::Van: return {0.9f, 0.f};
    case VehicleShape::Roadster: return {0.9f, 0.f, false, false, true};
    case VehicleShape::Suv: return {0.5f, 0.1f, true, false, false, false, true};
    case VehicleShape::Supercar: return {1.6f, 1.4f, true, false, true, true};
  }
  return {0.8f, 0.6f};
}

engine::MeshRenderer& Part(engine::GameObject& root, Vec3 size, const engine::Material& m, Vec3 at, float pitch = 0) {
  auto& r = looks::AddMesh(root, MeshShape::Box, size, m, at);
  if (pitch != 0) r.rotation = engine::Quat::Euler(pitch, 0, 0);
  return r;
}

// A plate between two points in the y-z plane at x = 0, `width` wide, its
// top face `thick` above the line between them. With `fill` it reaches down
// far enough to fill the triangle under the line (a windscreen seen from the
// side is glass to the waist, not a stick over a gap); the extra depth sinks
// into the body and the cabin, where it is hidden.
void Slope(engine::GameObject& root, Vec3 a, Vec3 b, float width, float thick, const engine::Material& m,
           bool fill = false) {
  if (a.z > b.z) std::swap(a, b);
  float run = b.z - a.z, rise = b.y - a.y;
  float length = std::sqrt(run * run + rise * rise);
  if (length <= 0) return;
  // A positive pitch tips the plate's front (+z) down.
  float pitch = std::atan2(-rise, run) * kRad2Deg;
  float depth = fill ? std::max(thick, run * std::fabs(rise) / length + thick) : thick;
  engine::Quat turn = engine::Quat::Euler(pitch, 0, 0);
  Vec3 centre = (a + b) * 0.5f - (turn * Vec3::Up()) * ((depth - thick) / 2);
  Part(root, {width, depth, length}, m, centre).rotation = turn;
}

}  // namespace

std::vector<VehicleLamps::Lamp> VehicleModel::Dress(engine::GameObject& root, const VehicleEntry& v) {
  const VehicleLook& l = v.look;
  const Silhouette s = SilhouetteOf(l.shape);
  const float w = l.body.x, h = l.body.y, len = l.body.z;
  const float top = kBodyLift + h / 2;  // the waist line, where the windows start
  const engine::Material paint = looks::Paint(l.paint, 0.35f), glass = looks::Paint(kGlass, 0.7f),
                         trim = looks::Paint(kTrim, 0.1f);

  // Lower body and bumpers: the full footprint of the collider.
  Part(root, {w, h * 0.55f, len}, paint, {0, kBodyLift - h * 0.225f, 0});
  for (float end : {1.f, -1.f})
    Part(root, {w * 1.02f, h * 0.22f, 0.14f}, trim, {0, kBodyLift - h * 0.34f, end * (len / 2 + 0.02f)});

  // Upper body: the shoulder under the windows, shorter where a bed or a
  // sloping bonnet takes its place.
  const float cabinFront = -l.cabinOffset + l.cabinLength / 2, cabinBack = -l.cabinOffset - l.cabinLength / 2;
  const float shoulderY = kBodyLift + h * 0.275f, shoulderH = h * 0.45f;
  float upperFront = len / 2, upperBack = -len / 2;
  if (s.wedge) upperFront = std::min(len / 2, cabinFront + 0.1f);
  if (s.bed) upperBack = cabinBack - 0.05f;
  Part(root, {w * 0.98f, shoulderH, upperFront - upperBack}, paint, {0, shoulderY, (upperFront + upperBack) / 2});
  if (s.wedge && upperFront < len / 2) {
    // The bonnet as a thick plate whose top falls from the waist to just
    // above the lower body at the nose.
    Slope(root, {0, kBodyLift + h * 0.05f, len / 2}, {0, top - shoulderH / 2 + 0.02f, upperFront}, w * 0.98f,
          shoulderH, paint);
  }
  if (s.bed) {
    const float bedLen = upperBack + len / 2, bedZ = (upperBack - len / 2) / 2;
    for (float side : {-1.f, 1.f})
      Part(root, {0.08f, shoulderH, bedLen}, paint, {side * (w * 0.49f - 0.04f), shoulderY, bedZ});
    Part(root, {w * 0.98f, shoulderH, 0.08f}, paint, {0, shoulderY, -len / 2 + 0.04f});
    Part(root, {w * 0.9f, 0.04f, bedLen}, trim, {0, kBodyLift + h * 0.07f, bedZ});
  }

  // Cabin: tinted glass all round, a painted roof a little narrower so the
  // cabin tapers, windscreen and rear window leaning out from it.
  const float ch = l.cabinHeight, glassW = w * 0.86f;
  if (s.roof) {
    Part(root, {glassW, ch, l.cabinLength}, glass, {0, top + ch / 2, -l.cabinOffset});
    Part(root, {w * 0.8f, 0.07f, l.cabinLength * 0.9f}, paint, {0, top + ch + 0.03f, -l.cabinOffset});
    if (s.windscreenRun > 0)
      Slope(root, {0, top, cabinFront + ch * s.windscreenRun}, {0, top + ch, cabinFront}, glassW, 0.05f, glass, true);
    if (s.rearRun > 0)
      Slope(root, {0, top, cabinBack - ch * s.rearRun}, {0, top + ch, cabinBack}, glassW, 0.05f, glass, true);
  } else {
    // Open top: a windscreen, two seats and a roll hoop.
    Slope(root, {0, top, cabinFront + ch * s.windscreenRun * 0.5f}, {0, top + ch, cabinFront}, glassW, 0.04f, glass);
    for (float side : {-1.f, 1.f}) {
      Part(root, {w * 0.3f, ch * 1.1f, 0.18f}, trim, {side * w * 0.2f, top + ch * 0.35f, cabinBack + 0.15f});
      Part(root, {w * 0.3f, 0.2f, 0.5f}, trim, {side * w * 0.2f, top - 0.02f, cabinBack + 0.45f});
    }
    Part(root, {w * 0.75f, 0.06f, 0.06f}, trim, {0, top + ch * 0.95f, cabinBack + 0.02f});
  }
  if (s.roofRails && s.roof)
    for (float side : {-1.f, 1.f})
      Part(root, {0.05f, 0.06f, l.cabinLength * 0.8f}, trim, {side * w * 0.36f, top + ch + 0.1f, -l.cabinOffset});
  if (s.spoiler) {
    bool wing = l.shape == VehicleShape::Supercar;
    float y = wing ? top + 0.18f : top + ch + 0.02f, z = wing ? -len / 2 + 0.2f : cabinBack - ch * s.rearRun;
    Part(root, {w * (wing ? 0.9f : 0.7f), 0.05f, 0.28f}, wing ? trim : paint, {0, y, z});
    if (wing)
      for (float side : {-1.f, 1.f}) Part(root, {0.05f, 0.18f, 0.12f}, trim, {side * w * 0.3f, top + 0.08f, z});
  }

  // Grille and lamps. Tail lamps burn dimly and brighten when braking; head
  // lamps are lit while driving; the reverse lamp is dark until reversing.
  const float frontZ = len / 2 + 0.02f, backZ = -len / 2 - 0.02f;
  const float lampY = s.wedge ? kBodyLift + h * 0.02f : shoulderY;
  Part(root, {w * 0.36f, h * 0.14f, 0.04f}, trim, {0, lampY - h * 0.04f, frontZ});
  std::vector<VehicleLamps::Lamp> lamps;
  auto lamp = [&](VehicleLamps::Kind kind, Color c, float unlit, float lit, Vec3 size, Vec3 at) {
    engine::Material m = looks::Glow(c, lit);
    const Color litGlow = m.emission, unlitGlow{c.r * unlit, c.g * unlit, c.b * unlit, 1};
    // Stood still with the lights on, as the showroom shows it.
    if (kind != VehicleLamps::Kind::Head) m.emission = unlitGlow;
    auto& mesh = Part(root, size, m, at);
    lamps.push_back({&mesh, kind, unlitGlow, litGlow});
  };
  const Vec3 lampSize{w * 0.2f, h * 0.13f, 0.05f};
  for (float side : {-1.f, 1.f}) {
    lamp(VehicleLamps::Kind::Head, kHeadLamp, 0, 1.2f, lampSize, {side * w * 0.33f, lampY, frontZ});
    lamp(VehicleLamps::Kind::Tail, kTailLamp, 0.45f, 1.4f, lampSize, {side * w * 0.34f, shoulderY, backZ});
  }
  // One reverse lamp, inboard of the left tail lamp.
  lamp(VehicleLamps::Kind::Reverse, kReverseLamp, 0, 1.0f, {w * 0.1f, h * 0.1f, 0.05f},
       {-w * 0.17f, shoulderY, backZ});
  return lamps;
}

engine::GameObject& VehicleModel::AddWheel(engine::GameObject& root, const VehicleEntry& v, size_t index) {
  const engine::WheelSettings& s = v.handling.wheels[index];
  engine::GameObject& w = root.CreateChild(kWheelNames[std::min<size_t>(index, 3)]);
  w.transform().SetLocalPosition(s.position);
  // A cylinder's axis is its local y: lay it along the axle (x). The rim
  // stands a little proud of the tyre on both faces, a spoke bar across the rim.
  const float d = s.radius * 2;
  const engine::Quat axle = engine::Quat::Euler(0, 0, 90);
  looks::AddMesh(w, MeshShape::Cylinder, {d, kTyreWidth, d}, looks::Paint(kTyre)).rotation = axle;
  looks::AddMesh(w, MeshShape::Cylinder, {d * 0.62f, kTyreWidth + 0.02f, d * 0.62f}, looks::Paint(kRim, 0.4f)).rotation =
      axle;
  // One bar across the rim is enough to show it turn, and costs one draw
  // (the software renderer pays per draw).
  looks::AddMesh(w, MeshShape::Box, {kTyreWidth + 0.04f, d * 0.58f, 0.08f}, looks::Paint(kSpoke, 0.2f));
  return w;
}

float VehicleModel::RestHeight(const VehicleEntry& v) {
  float h = 0;
  for (const auto& w : v.handling.wheels) h = std::max(h, w.radius + w.restLength - w.position.y);
  return h;
}

}  // namespace content
