/*
 * Turns one level record into a tree of objects under a new child of the holder. Markers stand for
 * the start, bay, parked cars and props; walls and obstacles become box colliders, and the star
 * and finish become trigger boxes. The solution points are copied into a component on the root
 * itself. The root is switched off after these are added and before the pieces are placed, and
 * only the pieces can add errors to the result.
 */
#include "content/LevelRoot.h"

#include "game/levels/LevelSolution.h"
#include "content/LevelPieces.h"

#include <map>
#include <string>

#include "game/levels/InitIdealCars.h"
#include "game/levels/VehicleCollision.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace content {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;
using Marker = game::InitIdealCars;
using PropType = game::GameHandler::PropType;

namespace {

// The size goes to the collider and not to the transform's scale. The new object is unturned;
// callers that need a yaw set it on the returned reference.
GameObject& StaticBox(GameObject& parent, std::string name, Vec3 at, Vec3 size) {
  GameObject& o = parent.CreateChild(std::move(name));
  o.transform().SetLocalPosition(at);
  o.AddComponent<BoxCollider>(size);
  return o;
}

GameObject& Trigger(GameObject& parent, std::string name, Vec3 at, Vec3 size) {
  GameObject& o = StaticBox(parent, std::move(name), at, size);
  o.GetComponent<BoxCollider>()->setTrigger(true);
  return o;
}

// Creates a child at the pose and fills in its marker component. The prop type stays None unless
// the caller passes one, as only the props loop does.
GameObject& PlaceMarker(GameObject& root, game::GameHandler& gh, std::string name, Marker::ObjType type,
                        const LevelPose& pose, PropType prop = PropType::None) {
  GameObject& m = root.CreateChild(std::move(name));
  m.transform().SetLocalPosition(pose.position);
  m.transform().SetLocalEulerAngles({0, pose.yaw, 0});
  auto& init = m.AddComponent<Marker>();
  init.gameHandler = &gh;
  init.objType = type;
  init.propType = prop;
  return m;
}

}  // namespace

LevelRoot LevelRoot::Build(GameObject& holder, const LevelData& data, game::GameHandler& gh) {
  LevelRoot l;
  GameObject& root = holder.CreateChild("Level " + std::to_string(data.level));
  l.root = &root;

  l.start = &PlaceMarker(root, gh, "Start Marker", Marker::ObjType::Player, data.start);
  auto& solution = root.AddComponent<game::LevelSolution>();
  // A file point [3, 7] becomes (3, 0, 7): the path lies on the ground plane, so y is always 0.
  for (const LevelPoint2& p : data.solution) solution.path.push_back({{p.x, 0, p.z}, p.reverse});
  PlaceMarker(root, gh, "Bay Marker", Marker::ObjType::ParkingPlace, data.bay);
  for (size_t i = 0; i < data.parkedCars.size(); ++i)
    PlaceMarker(root, gh, "Parked Car Marker " + std::to_string(i + 1), Marker::ObjType::IdealVehicle,
                data.parkedCars[i]);
  // Props are numbered per type ("Cone Marker 1", "Cone Marker 2", "Bus Marker 1").
  std::map<PropType, int> perType;
  // A new map entry starts at 0 and is incremented before use, so the first prop of each type gets
  // number 1.
  for (const LevelProp& p : data.props)
    PlaceMarker(root, gh, std::string(PropTypeName(p.type)) + " Marker " + std::to_string(++perType[p.type]),
                Marker::ObjType::Propes, p.pose, p.type);

  for (size_t i = 0; i < data.walls.size(); ++i)
    StaticBox(root, "Wall " + std::to_string(i + 1), data.walls[i].position, data.walls[i].size)
        .transform()
        .SetLocalEulerAngles({0, data.walls[i].yaw, 0});
  for (const LevelBox& o : data.obstacles) {
    GameObject& obstacle = StaticBox(root, o.name, o.position, o.size);
    obstacle.transform().SetLocalEulerAngles({0, o.yaw, 0});
    if (o.fatal) obstacle.AddComponent<game::VehicleCollision>();
  }

  if (data.star) {
    // The holder plays the pickup sound; the star itself is the trigger.
    GameObject& starHolder = root.CreateChild("Star Holder");
    // Turned off so the pickup sound does not play as soon as the level is shown.
    starHolder.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    // If the clip does not load, the star is still built, just without a sound.
    if (auto clip = holder.engine().resources().Load<engine::AudioClip>("cash"))
      starHolder.GetComponent<engine::AudioSource>()->SetClip(clip);
    // The star holder is never moved from the root's origin, so the star's position in the file
    // works unchanged as a local position here.
    GameObject& star = Trigger(starHolder, std::string(game::VehicleCollision::kStar), *data.star,
                               {kStarSize, kStarSize, kStarSize});
    star.AddComponent<game::VehicleCollision>();
  }
  if (data.finish) {
    GameObject& finish =
        Trigger(root, std::string(game::VehicleCollision::kFinish), data.finish->position, data.finish->size);
    finish.AddComponent<game::VehicleCollision>();
  }

  root.SetActive(false);
  // Placed while the root is inactive: a piece's timers and cycles start
  // when its level is shown, not while the scene is built.
  l.errors = BuildLevelPieces(root, data);
  return l;
}

}  // namespace content
