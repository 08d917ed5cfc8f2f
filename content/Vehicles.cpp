#include "content/Vehicles.h"

#include <string>

#include "content/Looks.h"
#include "game/levels/VehicleCrashHook.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleWheel.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

struct Model {
  const char* name;
  float mass;      // kg
  float power;     // W
  float topSpeed;  // m/s
  float grip;      // tyre friction
  bool belt;       // continuously variable transmission
  float minImpactSpeed;  // m/s along the normal that counts as a crash
  engine::Color paint;   // body colour, so the cars tell apart at a glance
};

// Group 0 starts gentle; later groups are heavier, quicker or twitchier.
constexpr Model kModels[Vehicles::kCount] = {
    {"Vehicle 0 Hatchback", 1100, 55000, 26, 1.25f, false, 2.5f, {0.85f, 0.12f, 0.10f, 1}},
    {"Vehicle 1 Sedan", 1350, 80000, 32, 1.15f, false, 2.5f, {0.10f, 0.30f, 0.80f, 1}},
    {"Vehicle 2 Pickup", 1750, 105000, 30, 1.05f, true, 3.0f, {0.20f, 0.55f, 0.20f, 1}},
    {"Vehicle 3 Coupe", 1250, 150000, 45, 1.35f, false, 2.0f, {0.95f, 0.75f, 0.05f, 1}},
    {"Vehicle 4 Van", 2100, 90000, 25, 1.0f, true, 3.0f, {0.92f, 0.92f, 0.90f, 1}},
    // The showroom's class A cars: bought, not earned by a level group.
    {"Vehicle 5 Roadster", 1150, 125000, 40, 1.3f, false, 2.0f, {0.10f, 0.70f, 0.40f, 1}},
    {"Vehicle 6 SUV", 1900, 115000, 30, 1.1f, true, 3.0f, {0.25f, 0.25f, 0.28f, 1}},
    {"Vehicle 7 Supercar", 1400, 220000, 55, 1.4f, false, 2.0f, {0.60f, 0.10f, 0.70f, 1}},
};

// Body 1.8 m wide, 0.8 m deep, 4.2 m long, its centre 0.1 m above the
// root; the wheels hang below it (see VehicleSettings::DefaultWheels).
constexpr Vec3 kBodySize{1.8f, 0.8f, 4.2f};
constexpr float kBodyLift = 0.1f;
constexpr float kSensorZ = 1.9f;  // the front and rear sensors, metres from the centre

// Body, cabin and lamps are meshes on the root itself (no extra objects in
// the car's tree); the wheels get theirs on the wheel objects, which the
// controller turns and spins.
void DressCar(GameObject& root, const Model& m) {
  using engine::MeshShape;
  looks::AddMesh(root, MeshShape::Box, kBodySize, looks::Paint(m.paint, 0.35f), {0, kBodyLift, 0});
  looks::AddMesh(root, MeshShape::Box, {kBodySize.x - 0.2f, 0.6f, kBodySize.z * 0.5f},
                 looks::Paint({0.12f, 0.16f, 0.22f, 1}, 0.7f), {0, kBodyLift + kBodySize.y / 2 + 0.3f, -0.25f});
  for (float side : {-0.6f, 0.6f}) {
    looks::AddMesh(root, MeshShape::Box, {0.35f, 0.15f, 0.06f}, looks::Glow({1, 0.95f, 0.8f, 1}, 1.2f),
                   {side, kBodyLift + 0.15f, kBodySize.z / 2 + 0.02f});
    looks::AddMesh(root, MeshShape::Box, {0.35f, 0.15f, 0.06f}, looks::Glow({1, 0.1f, 0.05f, 1}, 0.9f),
                   {side, kBodyLift + 0.15f, -kBodySize.z / 2 - 0.02f});
  }
}

void BuildCar(GameObject& root, const Model& m) {
  root.setTag("Car");
  auto& body = root.AddComponent<engine::Rigidbody>(m.mass);
  body.setAngularDrag(0.05f);
  root.AddComponent<engine::BoxCollider>(kBodySize, Vec3{0, kBodyLift, 0});

  engine::VehicleSettings s;
  s.mass = m.mass;
  s.maxPower = m.power;
  s.topSpeed = m.topSpeed;
  s.transmission = m.belt ? engine::TransmissionKind::Continuous : engine::TransmissionKind::Stepped;
  for (auto& w : s.wheels) w.grip = m.grip;
  root.AddComponent<engine::VehicleController>(s).SetBrakeIsReverse(true);
  auto& damage = root.AddComponent<engine::VehicleDamage>();
  damage.minImpactSpeed = m.minImpactSpeed;
  damage.minSecondsBetweenHits = 0.5f;
  root.AddComponent<game::VehicleCrashHook>();
  root.AddComponent<engine::MobileVehicleInput>();

  for (const char* name : {"FrontCarCollider", "RearCarCollider"}) {
    GameObject& sensor = root.CreateChild(name);
    sensor.transform().SetLocalPosition({0, kBodyLift, name[0] == 'F' ? kSensorZ : -kSensorZ});
    sensor.AddComponent<engine::BoxCollider>(Vec3{0.6f, 0.4f, 0.4f}).setTrigger(true);
  }
  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (size_t i = 0; i < 4; ++i) {
    GameObject& w = root.CreateChild(wheels[i]);
    w.transform().SetLocalPosition(s.wheels[i].position);
    w.AddComponent<engine::VehicleWheel>(static_cast<int>(i));
    // A cylinder's axis is its local y: lay it along the axle (x).
    float d = s.wheels[i].radius * 2;
    looks::AddMesh(w, engine::MeshShape::Cylinder, {d, 0.3f, d}, looks::Paint({0.08f, 0.08f, 0.08f, 1}))
        .rotation = engine::Quat::Euler(0, 0, 90);
  }
  DressCar(root, m);

  engine::Resources& res = root.engine().resources();
  GameObject& sounds = root.CreateChild("Sounds");
  const std::pair<const char*, const char*> sources[] = {{"tirescreech", "tyres"}, {"wheelsnd", "tyres"},
                                                         {"crashsnd", "crash"},    {"boostsnd", "boost"},
                                                         {"glassbreaksnd", "glass"}, {"engine", "engine"}};
  for (auto [object, clip] : sources) {
    auto& src = sounds.CreateChild(object).AddComponent<engine::AudioSource>(res.Load<engine::AudioClip>(clip));
    bool engineHum = std::string(object) == "engine";
    src.SetPlayOnAwake(engineHum);
    src.SetLoop(engineHum);
    src.SetVolume(engineHum ? 0.4f : 1.f);
  }
}

}  // namespace

std::vector<const engine::Template*> Vehicles::Templates(engine::Resources& r) {
  if (!r.FindTemplate("Listener"))
    r.AddTemplate("Listener", [](GameObject& root) { root.AddComponent<engine::AudioListener>(); });
  std::vector<const engine::Template*> out;
  for (const Model& m : kModels) {
    const engine::Template* t = r.FindTemplate(m.name);
    if (!t) t = &r.AddTemplate(m.name, [&m](GameObject& root) { BuildCar(root, m); });
    out.push_back(t);
  }
  return out;
}

}  // namespace content
