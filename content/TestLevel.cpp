#include "content/TestLevel.h"

#include "game/levels/ParkingPosition.h"
#include "game/levels/PrakingLightsEffects.h"
#include "game/levels/VehicleCollision.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace content {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;

namespace {

GameObject& StaticBox(GameObject& parent, const char* name, Vec3 at, Vec3 size) {
  GameObject& o = parent.CreateChild(name);
  o.transform().SetLocalPosition(at);
  o.AddComponent<BoxCollider>(size);
  return o;
}

GameObject& Trigger(GameObject& parent, const char* name, Vec3 at, Vec3 size) {
  GameObject& o = StaticBox(parent, name, at, size);
  o.GetComponent<BoxCollider>()->setTrigger(true);
  return o;
}

}  // namespace

TestLevel TestLevel::Build(GameObject& holder) {
  TestLevel l;
  GameObject& root = holder.CreateChild("Level 0");
  l.root = &root;

  l.start = &root.CreateChild("Start Point");
  l.start->transform().SetLocalPosition({0, 0.8f, kStartZ});

  // The bay: 3.5 m between its kerbs, 6 m long. The sensors sit at
  // its two ends, so both are only touched by a car standing fully inside.
  GameObject& bay = root.CreateChild("Parking Place");
  bay.transform().SetLocalPosition({0, 0, kBayZ});
  l.bay = &bay;
  for (const char* name : {"FrontCollider", "RearCollider"}) {
    bool front = name[0] == 'F';
    GameObject& sensor = Trigger(bay, name, {0, 0.75f, front ? 2.1f : -2.1f}, {2.6f, 1.5f, 0.8f});
    sensor.AddComponent<game::ParkingPosition>();
  }
  auto& lights = bay.AddComponent<game::PrakingLightsEffects>();
  for (int i = 0; i < 4; ++i) {
    GameObject& light = bay.CreateChild("Light " + std::to_string(i + 1));
    light.transform().SetLocalPosition({i % 2 ? 1.6f : -1.6f, 0.1f, i < 2 ? -3.f : 3.f});
    light.SetActive(false);
    lights.lights.push_back(&light);
  }
  // Kerbs along both sides; the far end is open so a car can roll through.
  StaticBox(bay, "Kerb Left", {-1.9f, 0.15f, 0}, {0.3f, 0.3f, 6.4f});
  StaticBox(bay, "Kerb Right", {1.9f, 0.15f, 0}, {0.3f, 0.3f, 6.4f});

  // The course: walls along both sides, cones on the way, a fatal barrier.
  StaticBox(root, "Wall Left", {-10, 1, 0}, {0.5f, 2, 60});
  StaticBox(root, "Wall Right", {10, 1, 0}, {0.5f, 2, 60});
  StaticBox(root, "Cone 1", {-3, 0.4f, 2}, {0.5f, 0.8f, 0.5f});
  StaticBox(root, "Cone 2", {3, 0.4f, 4}, {0.5f, 0.8f, 0.5f});
  GameObject& barrier = StaticBox(root, "Barrier", {kBarrierX, 0.6f, -4}, {2, 1.2f, 0.6f});
  barrier.AddComponent<game::VehicleCollision>();

  // A star on the straight ahead of the start; its holder plays the pickup sound.
  GameObject& starHolder = root.CreateChild("Star Holder");
  starHolder.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  if (auto clip = holder.engine().resources().Load<engine::AudioClip>("cash"))
    starHolder.GetComponent<engine::AudioSource>()->SetClip(clip);
  GameObject& star = Trigger(starHolder, "Star", {0, 1, kStarZ}, {1.2f, 1.2f, 1.2f});
  star.AddComponent<game::VehicleCollision>();

  GameObject& finish = Trigger(root, "Finish Position", {0, 1, kFinishZ}, {8, 2, 1});
  finish.AddComponent<game::VehicleCollision>();

  root.SetActive(false);
  return l;
}

}  // namespace content
