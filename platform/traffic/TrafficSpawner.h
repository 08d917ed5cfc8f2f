#pragma once
// Keeps a bounded number of AI cars on the lanes around its own position
// (scene object "TrafficSpawner", tagged "TrafficSpawner"; put under the
// player's car it follows the player). A few times a second it takes off the
// road every car farther than the visibility distance and, while fewer than
// `maxCars` are on it, puts one on a lane within `spawnRadius` where nobody
// sees it appear: beyond `hiddenDistance` from the viewer (the camera, else
// the spawner), or behind the viewer, never on top of another car and never
// inside a junction.
// Switched inactive it spawns nothing; the cars are its container's.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/traffic/RoadNetwork.h"

namespace engine {

class FieldTable;
class TrafficContainer;

class TrafficSpawner final : public Behaviour {
 public:
  static constexpr int kTriesPerCheck = 8;  // random places looked at before waiting for the next check
  static constexpr float kJunctionClearance = 5;  // m beyond a junction's radius where no car is put down

  // Scene-set.
  std::shared_ptr<const RoadNetwork> roads;     // a road file by name ("roads/city.json")
  Ref<TrafficContainer> container;              // left empty: the object named "TrafficCarsContainer"
  std::vector<const Template*> carTemplates;    // looks, picked at random; none: bare colliders
  int maxCars = 12;
  float spawnRadius = 150;      // m from the spawner
  float despawnDistance = 200;  // m from the spawner: the visibility distance
  float hiddenDistance = 80;    // m from the viewer beyond which a car may appear in view
  float spawnGap = 15;          // m kept clear around a new car (other cars, the player)
  float checkSeconds = 0.25f;   // s between checks
  float desiredSpeed = 12;      // m/s, each car's own within +-speedVariation of it
  float speedVariation = 0.15f; // fraction
  std::string viewerTag = "MainCamera";

  std::string_view typeName() const override { return "TrafficSpawner"; }
  const FieldTable* fields() const override;
  void Start() override;
  void Update() override;

  // One check now: despawn the far, spawn at most one. Returns whether it spawned.
  bool Check();

 private:
  bool OutOfSight(Vec3 p) const;
  bool InJunction(Vec3 p) const;
  float sinceCheck_ = 0;
  Ref<GameObject> viewer_;
};

}  // namespace engine
