/*
 * Drives the taxi through a ride by working the same controls a player has: steering, accelerator
 * and handbrake. Begin must succeed first, as it collects the scene objects; Run then alternates
 * Step with the caller's frame until the ride ends or the frames run out. Step handles pop-ups,
 * has Plan lay a route over the lanes for each new marker, and turns the distance left, the bend
 * ahead and the traffic into a wanted speed. Positions are flattened to the ground plane, so
 * height plays no part in distances or steering.
 */
#include "game/taxi/TaxiAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/taxi/StartRidePopUp.h"
#include "game/taxi/TaxiMode.h"
#include "game/ui/MobileInput.h"
#include "game/ui/PathFollow.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficContainer.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"

namespace game {

namespace {

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

// The point of `lane` nearest `p`: its distance along the lane and from p.
engine::LanePoint NearestOn(const engine::RoadNetwork& roads, int lane, engine::Vec3 p) {
  const engine::Lane& l = roads.lanes[static_cast<size_t>(lane)];
  engine::LanePoint best;
  best.lane = lane;
  for (size_t i = 0; i + 1 < l.points.size(); ++i) {
    engine::Vec3 a = Flat(l.points[i]), d = Flat(l.points[i + 1]) - a;
    float len2 = engine::Dot(d, d);
    // The projection is clamped to the segment's ends. For a segment from (0,0,0) to (10,0,0) and
    // a point at x 4, z 3, t is 0.4, the distance 3 and s lies 4 past the segment's start. A
    // segment of almost no length uses its first point, which avoids dividing by zero.
    float t = len2 > 1e-6f ? std::clamp(engine::Dot(Flat(p) - a, d) / len2, 0.f, 1.f) : 0.f;
    float dist = engine::Distance(a + d * t, Flat(p));
    if (dist < best.distance) {
      best.distance = dist;
      best.s = l.distances[i] + t * std::sqrt(len2);
    }
  }
  return best;
}

}  // namespace

std::vector<engine::Vec3> TaxiAutopilot::Plan(const engine::RoadNetwork& roads, engine::Vec3 from,
                                              engine::Vec3 heading, engine::Vec3 to) {
  const int n = static_cast<int>(roads.lanes.size());
  if (n == 0) return {};
  // Start on the nearest lane that runs the way the car faces (a lane the
  // other way counts as 20 m farther); end on the lane nearest the target.
  engine::LanePoint start, goal;
  float startScore = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    engine::LanePoint a = NearestOn(roads, i, from);
    // An oncoming lane 5 m away scores 25 and loses to a lane 12 m away that runs the car's way.
    float score = a.distance + (engine::Dot(roads.DirectionAt(i, a.s), Flat(heading)) < 0 ? 20.f : 0.f);
    if (score < startScore) startScore = score, start = a;
    engine::LanePoint b = NearestOn(roads, i, to);
    if (b.distance < goal.distance) goal = b;
  }
  std::vector<int> lanes;
  if (start.lane == goal.lane && goal.s >= start.s) {
    lanes.push_back(start.lane);
  } else {
    // Shortest way by length from the start lane's end to the goal lane's start.
    const float inf = std::numeric_limits<float>::infinity();
    // cost holds the metres from the start point to the beginning of each lane, and prev the lane
    // it was reached from.
    std::vector<float> cost(static_cast<size_t>(n), inf);
    std::vector<int> prev(static_cast<size_t>(n), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const engine::Lane& first = roads.lanes[static_cast<size_t>(start.lane)];
    for (int next : first.next) {
      // Only the rest of the start lane counts: 30 m into a 100 m lane, its successors begin at
      // 70, and a 50 m lane among them passes on 120.
      float c = first.length() - start.s;
      if (c < cost[static_cast<size_t>(next)]) cost[static_cast<size_t>(next)] = c, prev[static_cast<size_t>(next)] = start.lane, open.push({c, next});
    }
    while (!open.empty()) {
      auto [c, lane] = open.top();
      open.pop();
      // A lane can be queued several times as cheaper ways turn up; the outdated entries are
      // dropped here. The goal lane is not expanded, since the route ends on it.
      if (c > cost[static_cast<size_t>(lane)] || lane == goal.lane) continue;
      const engine::Lane& l = roads.lanes[static_cast<size_t>(lane)];
      for (int next : l.next) {
        float nc = c + l.length();
        if (nc < cost[static_cast<size_t>(next)]) cost[static_cast<size_t>(next)] = nc, prev[static_cast<size_t>(next)] = lane, open.push({nc, next});
      }
    }
    // An empty route means the goal cannot be reached; Step turns that into Failed.
    if (cost[static_cast<size_t>(goal.lane)] == inf) return {};
    // prev leads backwards from the goal, hence the reversal afterwards.
    for (int lane = goal.lane; lane != start.lane; lane = prev[static_cast<size_t>(lane)]) lanes.push_back(lane);
    lanes.push_back(start.lane);
    std::reverse(lanes.begin(), lanes.end());
  }
  std::vector<engine::Vec3> route{Flat(roads.PointAt(start.lane, start.s))};
  for (size_t k = 0; k < lanes.size(); ++k) {
    const engine::Lane& l = roads.lanes[static_cast<size_t>(lanes[k])];
    // The first lane is entered at the car's place and the last one left at the goal; lanes
    // between are driven in full.
    float from_s = k == 0 ? start.s : 0.f;
    float to_s = k + 1 == lanes.size() ? goal.s : l.length();
    // The 1 cm margins keep out lane points that coincide with the ends, which are added
    // separately, so a joint between two lanes does not appear twice.
    for (size_t i = 0; i < l.points.size(); ++i)
      if (l.distances[i] > from_s + 0.01f && l.distances[i] < to_s - 0.01f) route.push_back(Flat(l.points[i]));
    route.push_back(Flat(roads.PointAt(lanes[k], to_s)));
  }
  return route;
}

// Stops at the first thing missing and puts the reason in why, if given. The engine is kept by
// address and has to outlive the autopilot.
bool TaxiAutopilot::Begin(engine::Engine& e, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  e_ = &e;
  taxi_ = e.FindObjectOfType<TaxiMode>();
  if (!taxi_) return fail("no taxi ride controller in this scene");
  controls_ = e.FindObjectOfType<MobileInput>();
  if (!controls_ || !controls_->gearBox || !controls_->accelSlider) return fail("no driving controls in this scene");
  car_ = e.FindWithTag("Car");
  if (!car_) return fail("no taxi in this scene");
  auto* spawner = e.FindObjectOfType<engine::TrafficSpawner>(true);
  roads_ = spawner && spawner->roads ? spawner->roads.get() : nullptr;
  if (!roads_) return fail("no road network in this scene");
  // Optional, unlike the rest: without traffic both traffic checks report a clear road.
  traffic_ = e.FindObjectOfType<engine::TrafficContainer>(true);
  controls_->gearBox->SetValue(0);
  return true;
}

TaxiAutopilot::State TaxiAutopilot::Run(const std::function<void()>& frame, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && state_ == State::Driving; ++i) {
    // Controls are set before the frame that is to use them.
    Step();
    frame();
  }
  // One more look after the last frame, so a ride that ended in it is still noticed. A result of
  // Driving means maxFrames was used up.
  return Step();
}

// Expects pos and travel flattened and travel of unit length, so that the two products below come
// out in metres.
bool TaxiAutopilot::TrafficAhead(engine::Vec3 pos, engine::Vec3 travel, float gap) const {
  if (!traffic_) return false;
  for (const auto& ref : traffic_->cars()) {
    engine::TrafficCar* c = ref.get();
    if (!c || !c->gameObject().activeInHierarchy() || c->state == engine::TrafficCar::State::Parked) continue;
    engine::Vec3 to = Flat(c->transform().position()) - pos;
    float ahead = engine::Dot(to, travel);
    // The height part of the cross product is the sideways offset: travelling along z, a car at x
    // 1.5, z 8 is 8 ahead and 1.5 to the side. fabs treats left and right alike.
    float side = std::fabs(engine::Cross(travel, to).y);
    if (ahead > 0 && ahead < gap && side < kTrafficWidth) return true;
  }
  return false;
}

bool TaxiAutopilot::JunctionBusy(engine::Vec3 pos, engine::Vec3 ahead) const {
  if (!traffic_) return false;
  for (const engine::Junction& j : roads_->junctions) {
    engine::Vec3 c = Flat(j.centre);
    // Only a junction the taxi is about to enter: not yet inside, the route
    // ahead inside.
    if (engine::Distance(pos, c) <= j.radius || engine::Distance(ahead, c) > j.radius) continue;
    for (const auto& ref : traffic_->cars()) {
      engine::TrafficCar* car = ref.get();
      if (!car || !car->gameObject().activeInHierarchy() || car->state != engine::TrafficCar::State::Driving) continue;
      // A car crossing, or coming on without stopping at the line; one
      // waiting at its line lets the taxi go first.
      float d = engine::Distance(Flat(car->transform().position()), c);
      // Inside the junction any driving car counts, even a stationary one; in the approach band
      // around it only one that is moving.
      if (d < j.radius || (d < j.radius + kJunctionApproach && car->speed > kMovingSpeed)) return true;
    }
  }
  return false;
}

TaxiAutopilot::State TaxiAutopilot::Step() {
  // An end state is final; later calls return it without touching the controls.
  if (state_ != State::Driving) return state_;
  TaxiMode* taxi = taxi_.get();
  MobileInput* in = controls_.get();
  // Tested every step, as any of these may vanish while the ride is running.
  if (!taxi || !in || !car_) return state_ = State::Failed;
  auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
  if (shown(taxi->rideCompletePopUp)) return state_ = State::Complete;
  if (shown(taxi->timeOverPopUp)) return state_ = State::TimeOver;

  auto stand = [&] {
    in->accelSlider->SetValue(0);
    in->SetSteerWheel(0);
    in->SetEbrake(1);
  };
  if (shown(taxi->startRidePopUp)) {
    stand();
    auto* offer = taxi->startRidePopUp->GetComponent<StartRidePopUp>();
    // The button is pressed when it can be seen; otherwise the offer's method is called directly,
    // so a hidden button does not stall the ride.
    if (offer && offer->startRide && offer->startRide->activeInHierarchy())
      engine::UiHitTester(*e_).Press(*offer->startRide);
    else if (offer)
      offer->StartRide();
    return state_;
  }
  // The engine is started with the start button, as a player does, once
  // the offer no longer covers it.
  if (engine::GameObject* start = e_->FindPath("Canves/Start Button"); start && start->activeInHierarchy())
    engine::UiHitTester(*e_).Press(*start);
  engine::GameObject* marker = taxi->passengerPos.get();
  if (!marker || !marker->activeInHierarchy()) {
    stand();  // between phases, or the stay is being counted
    return state_;
  }
  engine::Transform& car = car_->transform();
  engine::Vec3 pos = Flat(car.position());
  engine::Vec3 travel = Flat(car.forward()).Normalized();
  // The route is planned once per marker rather than every frame. seg_ returns to 0 with it,
  // because it belongs to the old route.
  if (marker != target_.get()) {
    target_ = marker;
    route_ = Plan(*roads_, pos, travel, marker->transform().position());
    seg_ = 0;
    // A route needs two points to form a segment; this also keeps size() - 1 below from wrapping
    // round on an empty one.
    if (route_.size() < 2) return state_ = State::Failed;
  }

  auto* body = car_->GetComponent<engine::Rigidbody>();
  // Without a body the speed reads 0, so the pedal is pressed as if the car were standing.
  float speed = body ? Flat(body->velocity()).Length() : 0;
  namespace pf = path_follow;
  const size_t end = route_.size() - 1;
  float t = pf::Advance(route_, seg_, end, pos);
  float left = pf::Left(route_, seg_, end, t);
  auto pointAhead = [&](float ahead) { return pf::Ahead(route_, seg_, end, t, ahead); };
  auto headingError = [&](engine::Vec3 aim) { return pf::HeadingError(pos, travel, aim); };
  float error = headingError(pointAhead(kLookAhead));
  // The steering grows with the heading error and reaches full lock at kFullLockDegrees to either
  // side.
  in->SetSteerWheel(std::clamp(error / kFullLockDegrees, -1.f, 1.f));

  // Slow for a turn ahead and to stop at the marker.
  float bend = std::fabs(headingError(pointAhead(kBendLook)));
  float wanted = bend > 15 ? kCornerSpeed : kCruise;
  // The limit shrinks with the distance left: 10 m allows 7, 2 m allows 1.4, so the taxi arrives
  // slowly.
  wanted = std::min(wanted, 0.7f * left);
  if (TrafficAhead(pos, travel, kTrafficGap) || JunctionBusy(pos, pointAhead(kJunctionLook))) {
    waited_ += e_->time().deltaTime;
    // A car that waits for the taxi at a junction would wait for ever:
    // after a while the taxi creeps on unless the car is right in front.
    if (waited_ < kPatienceSeconds || TrafficAhead(pos, travel, kCloseGap)) wanted = 0;
    else wanted = std::min(wanted, 2.f);
  } else {
    waited_ = 0;
  }
  // 1 below the wanted speed gives a pedal of 0.6, and from about 2.3 below it is fully down. At
  // or above the wanted speed it is released.
  float pedal = speed < wanted ? std::clamp(0.3f + 0.3f * (wanted - speed), 0.f, 1.f) : 0.f;
  in->accelSlider->SetValue(pedal);
  // Between wanted and wanted + 0.8 the car just rolls, which keeps pedal and brake from
  // alternating. In the last half metre the brake is on at any speed.
  in->SetEbrake(speed > wanted + 0.8f || left < 0.5f ? 1.f : 0.f);
  return state_;
}

}  // namespace game
