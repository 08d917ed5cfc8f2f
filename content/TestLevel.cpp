#include "content/TestLevel.h"

#include "game/levels/InitIdealCars.h"
#include "game/levels/LevelSolution.h"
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

TestLevel TestLevel::Build(GameObject& holder, game::GameHandler& gh) {
  TestLevel l;
  GameObject& root = holder.CreateChild("Level 0");
  l.root = &root;
  using Marker = game::InitIdealCars;
  auto marker = [&](const char* name, Marker::ObjType type, engine::Vec3 at,
                    game::GameHandler::PropType prop = game::GameHandler::PropType::None) -> GameObject& {
    GameObject& m = root.CreateChild(name);
    m.transform().SetLocalPosition(at);
    auto& init = m.AddComponent<Marker>();
    init.gameHandler = &gh;
    init.objType = type;
    init.propType = prop;
    return m;
  };
  l.start = &marker("Start Marker", Marker::ObjType::Player, {0, 0.8f, kStartZ});
  root.AddComponent<game::LevelSolution>().path = {{0, 0, kStartZ}, {0, 0, kBayZ}};
  marker("Bay Marker", Marker::ObjType::ParkingPlace, {0, 0, kBayZ});
  marker("Parked Car Marker", Marker::ObjType::IdealVehicle, {kParkedCarX, 0, kBayZ});
  marker("Cone Marker 1", Marker::ObjType::Propes, {-3, 0, 2}, game::GameHandler::PropType::Cone);
  marker("Cone Marker 2", Marker::ObjType::Propes, {3, 0, 4}, game::GameHandler::PropType::Cone);

  // The course: walls along both sides and a fatal barrier.
  StaticBox(root, "Wall Left", {-10, 1, 0}, {0.5f, 2, 60});
  StaticBox(root, "Wall Right", {10, 1, 0}, {0.5f, 2, 60});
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
