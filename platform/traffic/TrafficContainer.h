#pragma once
// The object that holds the AI cars (scene object "TrafficCarsContainer"):
// they are its children, so switching it inactive hides every one of them and
// takes their bodies out of the world. Every fixed step it drives them along
// the road network: the Intelligent Driver Model behind whatever is ahead
// (another AI car, the player's car, a junction it may not enter yet), then a
// kinematic move to the new place on the lane. Tumbling cars are watched
// until they rest, then put back on a lane or taken off the road.
//
// Cars are kept when taken off the road and reused by the next spawn, so the
// container only grows to the largest number ever on the road at once.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/traffic/Idm.h"
#include "platform/traffic/RoadNetwork.h"

namespace engine {

class FieldTable;
class Rigidbody;
class TrafficCar;

class TrafficContainer final : public Behaviour {
 public:
  static constexpr float kLookAhead = 60;          // m: what is farther ahead does not slow a car
  static constexpr float kPlayerSearchSeconds = 1;  // how often a missing player's car is looked for
  static constexpr float kCarMass = 1200;           // kg, when a hit sets a car tumbling

  // Scene-set.
  std::string playerTag = "Car";
  float playerLength = 4.5f;  // m, the player's car as the AI cars see it
  float playerWidth = 2.0f;   // m

  std::string_view typeName() const override { return "TrafficContainer"; }
  const FieldTable* fields() const override;
  void FixedUpdate() override;

  // The roads its cars drive on (the spawner hands them over).
  void Use(std::shared_ptr<const RoadNetwork> network);
  const RoadNetwork* network() const { return network_.get(); }

  // Puts a car on the road at `s` metres along `lane`, reusing one taken off
  // before; a new one wears `look` (null: a bare collider). Null when the lane
  // is not on the network.
  TrafficCar* Spawn(int lane, float s, const Template* look, const IdmParams& driver);
  // Takes a car off the road (hidden, kept for reuse).
  void Despawn(TrafficCar& car);

  // Cars on the road (driving or tumbling).
  int liveCount() const;
  // Distance from `p` to the nearest car on the road, metres (infinity: none).
  float NearestCar(Vec3 p) const;
  // Every car it has made, on the road or not; entries may read null once destroyed.
  const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }
  // The player's car as last found, or null.
  GameObject* player() const { return player_.get(); }

 private:
  struct Ahead {
    float gap = kNoGap;  // m, bumper to bumper
    float closing = 0;   // m/s
    void Take(float g, float c) {
      if (g < gap) {
        gap = g;
        closing = c;
      }
    }
  };
  void FindPlayer();
  void Drive(TrafficCar& car, float dt);
  void Tumble(TrafficCar& car, float dt);
  Ahead LookAhead(const TrafficCar& car, Vec3 pos) const;
  bool MayEnter(const TrafficCar& car, int junction) const;
  bool Occupied(Vec3 p, const TrafficCar& except) const;
  int ChooseNext(int lane);
  // Poses the car where its lane says: a smooth kinematic move, or at once (`jump`).
  void Place(TrafficCar& car, bool jump = false);

  // A car on the road as the step began; valid during FixedUpdate only.
  struct OnRoad {
    TrafficCar* car;
    Vec3 position;
    Vec3 velocity;
  };

  std::shared_ptr<const RoadNetwork> network_;
  std::vector<Ref<TrafficCar>> cars_;
  std::vector<OnRoad> onRoad_;
  bool playerOnRoad_ = false;  // the player's car as the step began
  Vec3 playerPosition_, playerVelocity_;
  Ref<GameObject> player_;
  Ref<Rigidbody> playerBody_;
  double nextPlayerSearch_ = 0;
  int made_ = 0;
};

}  // namespace engine
