#include "platform/traffic/TrafficContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficCar.h"

namespace engine {
namespace {

constexpr float kSideMargin = 0.3f;        // m of room beside a car that still counts as in its way
constexpr float kOncomingCos = -0.3f;      // headings this far apart: oncoming, not ahead
constexpr float kLineCommit = 0.5f;        // m before the stop line where a car decides
constexpr float kLineOvershoot = -0.5f;    // m past the line: it is in, whatever the rule says
constexpr float kPriorityNear = 5.f;       // m: a priority car this near its line always blocks
constexpr float kQueueSpeed = 2.f;         // m/s: slower than this on the way out is a queue
constexpr float kImpatience = 0.2f;        // s of gap given up per second waited at the line
constexpr float kShortestGapSeconds = 2.f; // the least gap a driver ever takes
constexpr float kWaitingSpeed = 1.f;       // m/s: slower than this at the line is waiting

float Horizontal(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

const FieldTable* TrafficContainer::fields() const {
  static const FieldTable table = FieldsOf<TrafficContainer>()
                                      .Add("playerTag", &TrafficContainer::playerTag)
                                      .Add("playerLength", &TrafficContainer::playerLength)
                                      .Add("playerWidth", &TrafficContainer::playerWidth)
                                      .Build();
  return &table;
}

void TrafficContainer::Use(std::shared_ptr<const RoadNetwork> network) {
  if (network_ == network) return;
  for (const Ref<TrafficCar>& c : cars_)
    if (TrafficCar* car = c.get(); car && car->state != TrafficCar::State::Parked) Despawn(*car);
  network_ = std::move(network);
}

TrafficCar* TrafficContainer::Spawn(int lane, float s, const Template* look, const IdmParams& driver) {
  if (!network_ || lane < 0 || lane >= static_cast<int>(network_->lanes.size())) return nullptr;
  TrafficCar* car = nullptr;
  for (const Ref<TrafficCar>& c : cars_)
    if (TrafficCar* x = c.get(); x && x->state == TrafficCar::State::Parked) {
      car = x;
      break;
    }
  if (!car) {
    GameObject& o = gameObject().CreateChild("Traffic Car " + std::to_string(++made_));
    o.SetActive(false);
    auto& body = o.AddComponent<Rigidbody>(kCarMass);
    body.setKinematic(true);
    car = &o.AddComponent<TrafficCar>();
    o.AddComponent<BoxCollider>(Vec3{car->width, car->height, car->length}, Vec3{0, car->height / 2, 0});
    if (look) engine().Instantiate(*look, &o);
    car->Bind(*this, body);
    cars_.push_back(car);
  }
  car->driver() = driver;
  car->lane = lane;
  car->s = s;
  car->speed = std::min(driver.desiredSpeed, network_->lanes[static_cast<size_t>(lane)].speedLimit) * 0.5f;
  car->nextLane = ChooseNext(lane);
  car->holding = car->heldFrom = -1;
  car->waitSeconds = 0;
  car->state = TrafficCar::State::Driving;
  car->gameObject().SetActive(true);
  Place(*car, true);
  return car;
}

void TrafficContainer::Despawn(TrafficCar& car) {
  car.state = TrafficCar::State::Parked;
  car.holding = car.heldFrom = -1;
  car.speed = 0;
  if (Rigidbody* b = car.body(); b && !b->isKinematic()) {
    b->SetVelocity({});
    b->SetAngularVelocity({});
    b->setKinematic(true);
  }
  car.gameObject().SetActive(false);
}

int TrafficContainer::liveCount() const {
  int n = 0;
  for (const Ref<TrafficCar>& c : cars_)
    if (const TrafficCar* car = c.get(); car && car->state != TrafficCar::State::Parked) ++n;
  return n;
}

float TrafficContainer::NearestCar(Vec3 p) const {
  float best = std::numeric_limits<float>::infinity();
  for (const Ref<TrafficCar>& c : cars_)
    if (const TrafficCar* car = c.get(); car && car->state != TrafficCar::State::Parked)
      best = std::min(best, Distance(p, car->transform().position()));
  return best;
}

void TrafficContainer::FindPlayer() {
  if (player_ || time().time < nextPlayerSearch_) return;
  nextPlayerSearch_ = time().time + kPlayerSearchSeconds;
  player_ = engine().FindWithTag(playerTag);
  playerBody_ = player_ ? player_->GetComponent<Rigidbody>() : nullptr;
}

void TrafficContainer::FixedUpdate() {
  if (!network_) return;
  FindPlayer();
  float dt = time().fixedDeltaTime;
  // Who is on the road and where, read once for the step instead of once per
  // pair (the list keeps its capacity, so this allocates nothing once grown).
  onRoad_.clear();
  for (const Ref<TrafficCar>& c : cars_)
    if (TrafficCar* car = c.get(); car && car->state != TrafficCar::State::Parked && car->gameObject().activeInHierarchy())
      onRoad_.push_back({car, car->transform().position(), car->velocity()});
  playerOnRoad_ = false;
  if (GameObject* p = player_.get(); p && p->activeInHierarchy()) {
    Rigidbody* body = playerBody_.get();
    playerOnRoad_ = true;
    playerPosition_ = p->transform().position();
    playerVelocity_ = body ? body->velocity() : Vec3{};
  }
  // A despawn inside the pass changes no entry, only its state.
  for (const OnRoad& r : onRoad_) {
    if (r.car->state == TrafficCar::State::Driving)
      Drive(*r.car, dt);
    else if (r.car->state == TrafficCar::State::Knocked)
      Tumble(*r.car, dt);
  }
}

TrafficContainer::Ahead TrafficContainer::LookAhead(const TrafficCar& car, Vec3 pos) const {
  Ahead ahead;
  const Lane& lane = network_->lanes[static_cast<size_t>(car.lane)];
  auto corridor = [&](Vec3 other, Vec3 otherVelocity, float otherLength, float otherWidth) {
    Vec3 d = other - pos;
    if (d.SqrLength() > kLookAhead * kLookAhead * 1.5f) return;
    float along = Dot(d, car.heading);
    if (along <= 0 || along > kLookAhead) return;
    if (Horizontal(d - car.heading * along) > (car.width + otherWidth) / 2 + kSideMargin) return;
    ahead.Take(along - (car.length + otherLength) / 2, car.speed - Dot(otherVelocity, car.heading));
  };
  for (const OnRoad& r : onRoad_) {
    const TrafficCar* o = r.car;
    if (o == &car || o->state == TrafficCar::State::Parked) continue;
    float halves = (car.length + o->length) / 2;
    if (o->state == TrafficCar::State::Driving) {
      // Along the road where the two share it, which also holds round corners.
      if (o->lane == car.lane) {
        if (o->s > car.s) ahead.Take(o->s - car.s - halves, car.speed - o->speed);
        continue;
      }
      if (o->lane == car.nextLane) {
        float g = lane.length() - car.s + o->s - halves;
        if (g < kLookAhead) ahead.Take(g, car.speed - o->speed);
        continue;
      }
      if (Dot(o->heading, car.heading) < kOncomingCos) continue;
    }
    corridor(r.position, r.velocity, o->length, o->width);
  }
  if (playerOnRoad_) corridor(playerPosition_, playerVelocity_, playerLength, playerWidth);
  return ahead;
}

bool TrafficContainer::MayEnter(const TrafficCar& car, int junction) const {
  const Lane& lane = network_->lanes[static_cast<size_t>(car.lane)];
  const Junction& j = network_->junctions[static_cast<size_t>(junction)];
  // Room beyond the junction on the way out, or the car would stand inside
  // it and hold up the crossing road (and, round a block, itself).
  float exitRoom = -1;
  if (car.nextLane >= 0)
    exitRoom = Distance(network_->lanes[static_cast<size_t>(car.nextLane)].points.front(), j.centre) + j.radius +
               car.length + car.minGap;
  // Drivers grow impatient: the longer one has waited at the line, the
  // shorter the gap it takes, so a busy main road never starves a side road.
  float gapSeconds = std::max(kShortestGapSeconds, j.gapSeconds - car.waitSeconds * kImpatience);
  for (const OnRoad& r : onRoad_) {
    const TrafficCar* o = r.car;
    if (o == &car || o->state != TrafficCar::State::Driving) continue;
    if (o->lane == car.nextLane && o->speed < kQueueSpeed && o->s - o->length / 2 < exitRoom) return false;
    // Someone from another road is crossing: wait, priority or not. Those
    // from this lane are ahead of us and the car-following keeps us apart.
    if (o->holding == junction && o->heldFrom != car.lane) return false;
    if (!lane.giveWay || o->holding == junction) continue;
    const Lane& other = network_->lanes[static_cast<size_t>(o->lane)];
    if (other.junction != junction || other.giveWay) continue;
    float toLine = other.length() - o->s - o->length / 2;
    if (toLine > kLineOvershoot && (toLine < kPriorityNear || toLine < o->speed * gapSeconds)) return false;
  }
  return true;
}

void TrafficContainer::Drive(TrafficCar& car, float dt) {
  const Lane* lane = &network_->lanes[static_cast<size_t>(car.lane)];
  Vec3 pos = network_->PointAt(car.lane, car.s);
  Ahead ahead = LookAhead(car, pos);
  if (lane->junction >= 0 && car.holding != lane->junction) {
    float toLine = lane->length() - car.s - car.length / 2;
    if (toLine < kLookAhead) {
      bool may = MayEnter(car, lane->junction);
      if (toLine <= kLineCommit && (may || toLine < kLineOvershoot)) {
        car.holding = lane->junction;
        car.heldFrom = car.lane;
        car.waitSeconds = 0;
      } else if (!may) {
        ahead.Take(toLine, car.speed);  // the stop line stands like a stopped car
        if (car.speed < kWaitingSpeed) car.waitSeconds += dt;
      }
    }
  }
  float limit = std::min(car.desiredSpeed, lane->speedLimit);
  float a = IdmAcceleration(car.driver(), car.speed, limit, ahead.gap, ahead.closing);
  car.speed = std::max(0.f, car.speed + a * dt);
  car.s += car.speed * dt;
  while (car.s > lane->length()) {
    if (car.nextLane < 0) {
      Despawn(car);  // the road ends here
      return;
    }
    car.s -= lane->length();
    car.lane = car.nextLane;
    lane = &network_->lanes[static_cast<size_t>(car.lane)];
    car.nextLane = ChooseNext(car.lane);
  }
  if (car.holding >= 0 && car.lane != car.heldFrom) {
    const Junction& j = network_->junctions[static_cast<size_t>(car.holding)];
    if (Distance(network_->PointAt(car.lane, car.s), j.centre) > j.radius + car.length / 2) car.holding = car.heldFrom = -1;
  }
  Place(car);
}

void TrafficContainer::Place(TrafficCar& car, bool jump) {
  Vec3 p = network_->PointAt(car.lane, car.s);
  car.heading = network_->DirectionAt(car.lane, car.s);
  Quat r = Quat::LookRotation(car.heading);
  Rigidbody* b = car.body();
  if (b && jump) {
    b->Teleport(p, r);
  } else if (b && b->world()) {
    b->MovePosition(p);
    b->MoveRotation(r);
  } else {
    car.transform().SetPosition(p);
    car.transform().SetRotation(r);
  }
}

void TrafficContainer::Tumble(TrafficCar& car, float dt) {
  Rigidbody* b = car.body();
  if (!b) return;
  car.knockedSeconds += dt;
  bool still = b->velocity().Length() < TrafficCar::kRestSpeed && b->angularVelocity().Length() < TrafficCar::kRestSpeed;
  car.restSeconds = still ? car.restSeconds + dt : 0.f;
  if (car.knockedSeconds > TrafficCar::kMaxKnockedSeconds) {
    Despawn(car);
    return;
  }
  if (car.restSeconds < TrafficCar::kRestSeconds) return;
  Vec3 pos = car.transform().position();
  Vec3 up = car.transform().rotation() * Vec3::Up();
  LanePoint near = network_->Nearest(pos);
  if (near.distance > TrafficCar::kRejoinDistance || up.y < TrafficCar::kUprightCos ||
      Occupied(network_->PointAt(near.lane, near.s), car)) {
    Despawn(car);
    return;
  }
  car.lane = near.lane;
  car.s = near.s;
  car.speed = 0;
  car.nextLane = ChooseNext(car.lane);
  car.state = TrafficCar::State::Driving;
  b->setKinematic(true);
  Place(car, true);
}

bool TrafficContainer::Occupied(Vec3 p, const TrafficCar& except) const {
  for (const Ref<TrafficCar>& c : cars_) {
    const TrafficCar* o = c.get();
    if (!o || o == &except || o->state == TrafficCar::State::Parked) continue;
    if (Distance(o->transform().position(), p) < (o->length + except.length) / 2 + 1.f) return true;
  }
  return false;
}

int TrafficContainer::ChooseNext(int lane) {
  const std::vector<int>& next = network_->lanes[static_cast<size_t>(lane)].next;
  if (next.empty()) return -1;
  return next[static_cast<size_t>(engine().random().Range(0, static_cast<int>(next.size())))];
}

}  // namespace engine
