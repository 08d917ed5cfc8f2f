/*
 * Tops up traffic around the spawner by polling: Update lets time build up and then runs Check,
 * which clears out distant cars before trying random lane positions for a new one. Start looks up
 * the container and the viewer once, and Check does nothing without a container and a network that
 * has lanes. The cars belong to the container, so this code only asks it to count, measure,
 * despawn and spawn, after handing it the network those calls work on.
 */
#include "platform/traffic/TrafficSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficContainer.h"

namespace engine {

const FieldTable* TrafficSpawner::fields() const {
  static const FieldTable table = FieldsOf<TrafficSpawner>()
                                      .Add("roads", &TrafficSpawner::roads)
                                      .Add("container", &TrafficSpawner::container)
                                      .Add("carTemplates", &TrafficSpawner::carTemplates)
                                      .Add("maxCars", &TrafficSpawner::maxCars)
                                      .Add("spawnRadius", &TrafficSpawner::spawnRadius)
                                      .Add("despawnDistance", &TrafficSpawner::despawnDistance)
                                      .Add("hiddenDistance", &TrafficSpawner::hiddenDistance)
                                      .Add("spawnGap", &TrafficSpawner::spawnGap)
                                      .Add("checkSeconds", &TrafficSpawner::checkSeconds)
                                      .Add("desiredSpeed", &TrafficSpawner::desiredSpeed)
                                      .Add("speedVariation", &TrafficSpawner::speedVariation)
                                      .Add("viewerTag", &TrafficSpawner::viewerTag)
                                      .Build();
  return &table;
}

void TrafficSpawner::Start() {
  if (!container)
    if (GameObject* o = engine().Find("TrafficCarsContainer")) container = o->GetComponent<TrafficContainer>();
  if (!container) log().Error("TrafficSpawner: no traffic container");
  if (!roads) log().Error("TrafficSpawner: no road network");
  viewer_ = engine().FindWithTag(viewerTag);
}

void TrafficSpawner::Update() {
  sinceCheck_ += time().deltaTime;
  if (sinceCheck_ < checkSeconds) return;
  // Time beyond the interval is dropped, so a long frame leads to one check, not a burst of them.
  sinceCheck_ = 0;
  Check();
}

bool TrafficSpawner::Check() {
  TrafficContainer* box = container.get();
  if (!box || !roads || roads->lanes.empty()) return false;
  // Repeating this is cheap, as the same network is ignored; a different one parks every car
  // before the count below.
  box->Use(roads);
  Vec3 centre = transform().position();
  // Runs before the count so that a freed place can be refilled in the same check. Despawn only
  // parks a car and leaves the list intact, so looping over it is fine.
  for (const Ref<TrafficCar>& c : box->cars())
    if (TrafficCar* car = c.get(); car && car->state != TrafficCar::State::Parked &&
                                   Distance(car->transform().position(), centre) > despawnDistance)
      box->Despawn(*car);
  // Tumbling cars count too, so a wreck holds its place until it is parked.
  if (box->liveCount() >= maxCars) return false;
  Random& random = engine().random();
  GameObject* player = box->player();
  for (int i = 0; i < kTriesPerCheck; ++i) {
    int lane = random.Range(0, static_cast<int>(roads->lanes.size()));
    float s = random.Range(0.f, roads->lanes[static_cast<size_t>(lane)].length());
    Vec3 p = roads->PointAt(lane, s);
    if (Distance(p, centre) > spawnRadius || !OutOfSight(p) || InJunction(p)) continue;
    if (box->NearestCar(p) < spawnGap) continue;
    if (player && Distance(player->transform().position(), p) < spawnGap) continue;
    IdmParams driver;
    // With the defaults this gives 10.2 to 13.8 m/s; the lane's speed limit still caps it when
    // driving.
    driver.desiredSpeed = desiredSpeed * (1 + random.Range(-speedVariation, speedVariation));
    const Template* look = carTemplates.empty()
                               ? nullptr
                               : carTemplates[static_cast<size_t>(random.Range(0, static_cast<int>(carTemplates.size())))];
    return box->Spawn(lane, s, look, driver) != nullptr;
  }
  return false;
}

bool TrafficSpawner::InJunction(Vec3 p) const {
  // A car put down inside a crossing would hold nothing and stand in everyone's way.
  for (const Junction& j : roads->junctions)
    if (Distance(p, j.centre) < j.radius + kJunctionClearance) return true;
  return false;
}

bool TrafficSpawner::OutOfSight(Vec3 p) const {
  GameObject* viewer = viewer_.get();
  Vec3 eye = viewer ? viewer->transform().position() : transform().position();
  Vec3 d = p - eye;
  float dist = d.Length();
  if (dist >= hiddenDistance) return true;
  if (!viewer) return false;
  // With the defaults, a point 40 m behind the viewer passes, while one 40 m ahead or 10 m behind
  // fails.
  return Dot(d, viewer->transform().rotation() * Vec3::Forward()) < 0 && dist >= spawnGap;
}

}  // namespace engine
