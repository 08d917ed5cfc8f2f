/*
 * Builds the objects that level markers place: a parking bay, two parked vehicles and eight kinds
 * of road prop. Register files each recipe under a name with the resources through Once and
 * gathers pointers to the resulting templates. A recipe is a function that receives an empty root
 * object and hangs colliders, meshes and behaviours on it. The origin is at ground level, so parts
 * are raised by half their height to stand on the road, and +z is the front.
 */
#include "content/LevelTemplates.h"

#include <string>

#include "content/Looks.h"
#include "game/levels/IdealCar.h"
#include "game/levels/ParkingPosition.h"
#include "game/levels/PrakingLightsEffects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace content {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;
using PropType = game::GameHandler::PropType;

namespace {

// `size` is the full extent and the box is centred on the child's own origin, so `at` is the
// middle of the box, not its foot.
GameObject& Box(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
  GameObject& o = parent.CreateChild(name);
  o.transform().SetLocalPosition(at);
  o.AddComponent<BoxCollider>(size).setTrigger(trigger);
  return o;
}

// 3.5 m between its side lines, 6 m long, open on every side. The sensors sit at
// the two ends, so both are only touched by a car standing fully inside:
// its centre within about 0.4 m of the bay's.
void BuildBay(GameObject& bay) {
  for (const char* name : {"FrontCollider", "RearCollider"}) {
    bool front = name[0] == 'F';
    // Each sensor is 0.8 m deep, so the front one spans z 1.7 to 2.5. A 4.2 m car centred in the
    // bay reaches 2.1 and can slip back 0.4 m before its nose leaves that sensor.
    Box(bay, name, {0, 0.75f, front ? 2.1f : -2.1f}, {2.6f, 1.5f, 0.8f}, true).AddComponent<game::ParkingPosition>();
  }
  auto& lights = bay.AddComponent<game::PrakingLightsEffects>();
  for (int i = 0; i < 4; ++i) {
    GameObject& light = bay.CreateChild("Light " + std::to_string(i + 1));
    // Bit 0 of i picks the side and the upper half picks the end: 0 and 1 are left and right at z
    // = -3, 2 and 3 the same at z = 3.
    light.transform().SetLocalPosition({i % 2 ? 1.6f : -1.6f, 0.1f, i < 2 ? -3.f : 3.f});
    // The lights start hidden; the effects component gets them through its list, in this order.
    light.SetActive(false);
    lights.lights.push_back(&light);
    looks::AddMesh(light, engine::MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, looks::Glow({0.2f, 1, 0.3f, 1}, 1.5f))
        .castShadows = false;
  }
  // Painted side lines, not kerbs: a bay is entered along its axis when it
  // sits between parked cars, and from the side when it lies along a road.
  for (float x : {-1.8f, 1.8f})
    looks::AddMesh(bay, engine::MeshShape::Plane, {0.15f, 1, 6}, looks::Paint({1, 1, 1, 1}), {x, 0.02f, 0})
        .castShadows = false;
  // The painted bay: a yellow floor the player aims for and white end lines.
  auto& floor = looks::AddMesh(bay, engine::MeshShape::Plane, {3.5f, 1, 6}, looks::Paint({0.95f, 0.78f, 0.10f, 1}),
                               {0, 0.01f, 0});
  floor.castShadows = false;
  for (float z : {-3.f, 3.f})
    looks::AddMesh(bay, engine::MeshShape::Plane, {3.5f, 1, 0.15f}, looks::Paint({1, 1, 1, 1}), {0, 0.02f, z})
        .castShadows = false;
}

// A parked car: a solid body the player must not touch, wheel hubs and
// visible wheels, an alarm.
void BuildParkedCar(GameObject& root, Vec3 size) {
  // The body floats 0.2 m above the ground: for the 1.3 m high car the collider runs from 0.2 to
  // 1.5 m.
  root.AddComponent<BoxCollider>(size, Vec3{0, size.y / 2 + 0.2f, 0});
  // The lower 55 percent is the hull and the upper 45 percent the cabin, and the centres are
  // chosen so they meet without a gap. At height 1.3 the hull spans 0.2 to 0.915 m and the cabin
  // 0.915 to 1.5 m.
  looks::AddMesh(root, engine::MeshShape::Box, {size.x, size.y * 0.55f, size.z},
                 looks::Paint({0.45f, 0.48f, 0.55f, 1}, 0.3f), {0, 0.2f + size.y * 0.275f, 0});
  looks::AddMesh(root, engine::MeshShape::Box, {size.x - 0.2f, size.y * 0.45f, size.z * 0.55f},
                 looks::Paint({0.12f, 0.16f, 0.22f, 1}, 0.6f), {0, 0.2f + size.y * 0.775f, -0.2f});
  auto& car = root.AddComponent<game::IdealCar>();
  car.brakeLight = &root.CreateChild("Brake Lights");
  car.brakeLight->transform().SetLocalPosition({0, 0.8f, -size.z / 2});
  looks::AddMesh(*car.brakeLight, engine::MeshShape::Box, {size.x - 0.4f, 0.12f, 0.06f},
                 looks::Glow({1, 0.08f, 0.05f, 1}, 1.4f), {0, 0, -0.03f});
  for (int i = 0; i < 4; ++i) {
    // Wheels 0 and 1 are at the front, 2 and 3 at the rear, each 0.8 m in from the end: z = 1.3
    // and -1.3 for a 4.2 m car. The height 0.33 is the wheel's radius, so it rests on the ground.
    Vec3 at{i % 2 ? 0.75f : -0.75f, 0.33f, i < 2 ? size.z / 2 - 0.8f : -size.z / 2 + 0.8f};
    GameObject& hub = root.CreateChild("Wheel Collider " + std::to_string(i));
    hub.transform().SetLocalPosition(at);
    GameObject& wheel = root.CreateChild("Wheel " + std::to_string(i));
    wheel.transform().SetLocalPosition(at);
    looks::AddMesh(wheel, engine::MeshShape::Cylinder, {0.66f, 0.28f, 0.66f}, looks::Paint({0.08f, 0.08f, 0.08f, 1}))
        .rotation = engine::Quat::Euler(0, 0, 90);
    // Hub and wheel are pushed together, so the same index means the same corner in both lists.
    car.wheelCollider.push_back(&hub);
    car.wheels.push_back(&wheel);
  }
  auto& alarm = root.AddComponent<engine::AudioSource>();
  // Without this the alarm source would be set to start with the level instead of waiting for the
  // car's behaviour.
  alarm.SetPlayOnAwake(false);
  car.alarmClip = root.engine().resources().Load<engine::AudioClip>("alarm");
}

struct PropShape {
  PropType type;
  const char* name;
  Vec3 size;  // metres
  engine::MeshShape look;
  engine::Color color;
};
// The row order becomes the order of LevelTemplates::props, which is indexed by prop type - 1, so
// a new row must go where its type's number puts it.
constexpr PropShape kProps[] = {
    {PropType::Cone, "Cone", {0.5f, 0.8f, 0.5f}, engine::MeshShape::Cone, {1, 0.45f, 0.05f, 1}},
    {PropType::Bump, "Bump", {3, 0.12f, 0.6f}, engine::MeshShape::Box, {0.95f, 0.80f, 0.10f, 1}},
    {PropType::GroundBlocker, "Ground Blocker", {0.4f, 0.5f, 0.4f}, engine::MeshShape::Cylinder, {0.9f, 0.9f, 0.2f, 1}},
    {PropType::Wood, "Wood", {2.5f, 0.3f, 0.3f}, engine::MeshShape::Box, {0.55f, 0.36f, 0.18f, 1}},
    {PropType::Container, "Container", {2.4f, 2.6f, 6}, engine::MeshShape::Box, {0.15f, 0.45f, 0.65f, 1}},
    {PropType::Barrier, "Road Barrier", {2, 1, 0.4f}, engine::MeshShape::Box, {0.9f, 0.15f, 0.12f, 1}},
    {PropType::Concrete_Barrier, "Concrete Barrier", {2, 0.8f, 0.6f}, engine::MeshShape::Box, {0.65f, 0.65f, 0.62f, 1}},
    {PropType::Bus, "Bus", {2.5f, 3, 11}, engine::MeshShape::Box, {0.95f, 0.65f, 0.10f, 1}},
};

// The first registration of a name wins: when the name is already taken, `build` is dropped and
// the existing template is returned.
const engine::Template& Once(engine::Resources& r, const std::string& name, std::function<void(GameObject&)> build) {
  if (const engine::Template* t = r.FindTemplate(name)) return *t;
  return r.AddTemplate(name, std::move(build));
}

}  // namespace

LevelTemplates LevelTemplates::Register(engine::Resources& r) {
  LevelTemplates t;
  t.parkingPlace = &Once(r, "Parking Place", BuildBay);
  t.idealVehicle.push_back(&Once(r, "Parked Car", [](GameObject& o) { BuildParkedCar(o, {1.8f, 1.3f, 4.2f}); }));
  t.idealVehicle.push_back(&Once(r, "Parked Van", [](GameObject& o) { BuildParkedCar(o, {2, 2, 5}); }));
  for (const PropShape& p : kProps) {
    // Capturing the row by reference works because kProps has static storage; the stored builder
    // may run long after this loop, so a local table would leave it dangling.
    const engine::Template& tpl = Once(r, p.name, [&p](GameObject& o) {
      o.AddComponent<BoxCollider>(p.size, Vec3{0, p.size.y / 2, 0});
      looks::AddMesh(o, p.look, p.size, looks::Paint(p.color, 0.1f), Vec3{0, p.size.y / 2, 0});
    });
    t.props.push_back({&tpl, p.type});
  }
  return t;
}

}  // namespace content
