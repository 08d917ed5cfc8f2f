/*
 * Registers one object template per catalogue entry, plus the listener's, and hands the vehicle
 * templates back in catalogue order. Each registered builder runs BuildCar on a root object, which
 * gives it physics, control and damage, then sensors, wheels, lamps and sounds. VehicleModel
 * supplies the visible parts, and the same VehicleEntry feeds both the handling and the looks, so
 * the two stay in step.
 */
#include "content/Vehicles.h"

#include <string>

#include "content/VehicleCatalog.h"
#include "content/VehicleModel.h"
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

// The front and rear sensors sit this far inside the collider's ends, metres.
constexpr float kSensorInset = 0.2f;

void BuildCar(GameObject& root, const VehicleEntry& v) {
  root.setTag("Car");
  const engine::VehicleSettings& s = v.handling;
  auto& body = root.AddComponent<engine::Rigidbody>(s.mass);
  body.setAngularDrag(v.angularDrag);
  // Lifted by the same constant Dress uses for the body, so the collision box and the painted body
  // share a centre.
  root.AddComponent<engine::BoxCollider>(v.colliderSize, Vec3{0, VehicleModel::kBodyLift, 0});

  root.AddComponent<engine::VehicleController>(s).SetBrakeIsReverse(true);
  auto& damage = root.AddComponent<engine::VehicleDamage>();
  damage.minImpactSpeed = v.minImpactSpeed;
  damage.minSecondsBetweenHits = v.minSecondsBetweenHits;
  root.AddComponent<game::VehicleCrashHook>();
  root.AddComponent<engine::MobileVehicleInput>();

  // A collider 4.4 m long gives 2.2 - 0.2 = 2.0, so the sensors sit at z = 2.0 and z = -2.0.
  const float sensorZ = v.colliderSize.z / 2 - kSensorInset;
  for (const char* name : {"FrontCarCollider", "RearCarCollider"}) {
    GameObject& sensor = root.CreateChild(name);
    // The first letter of the name decides the end of the car: a front sensor's name must keep its
    // capital F.
    sensor.transform().SetLocalPosition({0, VehicleModel::kBodyLift, name[0] == 'F' ? sensorZ : -sensorZ});
    sensor.AddComponent<engine::BoxCollider>(Vec3{0.6f, 0.4f, 0.4f}).setTrigger(true);
  }
  // The index ties each wheel object to its entry in the handling's wheel list, so both calls must
  // get the same i.
  for (size_t i = 0; i < s.wheels.size(); ++i)
    VehicleModel::AddWheel(root, v, i).AddComponent<engine::VehicleWheel>(static_cast<int>(i));
  root.AddComponent<game::VehicleLamps>().lamps = VehicleModel::Dress(root, v);

  engine::Resources& res = root.engine().resources();
  GameObject& sounds = root.CreateChild("Sounds");
  // Each pair is the child object's name, then the clip it plays; two of the objects share the
  // "tyres" clip.
  const std::pair<const char*, const char*> sources[] = {{"tirescreech", "tyres"}, {"wheelsnd", "tyres"},
                                                         {"crashsnd", "crash"},    {"boostsnd", "boost"},
                                                         {"glassbreaksnd", "glass"}, {"engine", "engine"}};
  for (auto [object, clip] : sources) {
    auto& src = sounds.CreateChild(object).AddComponent<engine::AudioSource>(res.Load<engine::AudioClip>(clip));
    // Compared as a std::string because == on two char pointers would compare addresses, not text.
    // Only the engine sound loops and starts by itself, at the lower volume.
    bool engineHum = std::string(object) == "engine";
    src.SetPlayOnAwake(engineHum);
    src.SetLoop(engineHum);
    src.SetVolume(engineHum ? 0.4f : 1.f);
  }
}

}  // namespace

std::vector<const engine::Template*> Vehicles::Templates(engine::Engine& e) {
  engine::Resources& r = e.resources();
  if (!r.FindTemplate("Listener"))
    r.AddTemplate("Listener", [](GameObject& root) { root.AddComponent<engine::AudioListener>(); });
  std::vector<const engine::Template*> out;
  for (const VehicleEntry& v : VehicleCatalog::Of(e).vehicles) {
    // Looking the name up first makes repeated calls harmless. It also means two entries with the
    // same name share the template registered first.
    const engine::Template* t = r.FindTemplate(v.name);
    // The entry is captured by value, so the builder keeps its own copy and does not depend on the
    // catalogue's lifetime.
    if (!t) t = &r.AddTemplate(v.name, [v](GameObject& root) { BuildCar(root, v); });
    out.push_back(t);
  }
  return out;
}

}  // namespace content
