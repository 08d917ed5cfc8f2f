#include "game/ui/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/levels/GameHandler.h"
#include "game/levels/LevelHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/VehicleCollision.h"
#include "game/levels/LevelSolution.h"
#include "game/ui/PathFollow.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"

namespace game {

namespace {
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool Autopilot::Begin(engine::Engine& e, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  e_ = &e;
  controls_ = e.FindObjectOfType<MobileInput>();
  if (!controls_ || !controls_->gearBox || !controls_->accelSlider) return fail("no driving controls in this scene");
  path_.clear();
  reverse_.clear();
  gh_ = GameHandler::Find(e);
  rings_ = gh_ ? nullptr : e.FindObjectOfType<LevelManager>();
  if (rings_) {
    // A ring course: through every ring in order, without stopping.
    car_ = e.FindWithTag(VehicleCollision::kCarTag);
    if (!car_) return fail("no car in this ring level");
    if (rings_->ringPosition.size() < 2) return fail("the ring level has fewer than two rings");
    for (engine::Vec3 p : rings_->ringPosition) {
      path_.push_back(Flat(p));
      reverse_.push_back(false);
    }
  } else {
    if (!gh_ || !gh_->vehicle) return fail("no level controller with a car in this scene");
    car_ = gh_->vehicle.get();
    LevelHandler* levels = gh_->levelHandler.get();
    if (!levels || levels->levelNumber < 0 || static_cast<size_t>(levels->levelNumber) >= levels->level.size())
      return fail("no level is shown");
    engine::GameObject* root = levels->level[static_cast<size_t>(levels->levelNumber)].get();
    auto* solution = root ? root->GetComponent<LevelSolution>() : nullptr;
    if (!solution || solution->path.size() < 2) return fail("the level has no solution path");
    for (const LevelSolution::Waypoint& w : solution->path) {
      path_.push_back(Flat(w.at));
      reverse_.push_back(w.reverse);
    }
  }
  // The engine is started with the start button, as a player does.
  if (engine::GameObject* start = e.FindPath("Canves/Start Button"); start && start->activeInHierarchy())
    engine::UiHitTester(e).Press(*start);
  BeginLeg(0);
  return true;
}

void Autopilot::BeginLeg(size_t start) {
  legStart_ = seg_ = start;
  legEnd_ = start + 1;
  while (legEnd_ + 1 < path_.size() && reverse_[legEnd_ + 1] == reverse_[start + 1]) ++legEnd_;
  stillFrames_ = 0;
  bestLeft_ = std::numeric_limits<float>::max();
  stuckFrames_ = shuntFrames_ = 0;
  shuntsLeft_ = kShuntsPerLeg;
  SetLegGear(reverse_[start + 1]);
}

void Autopilot::SetLegGear(bool reversed) { controls_->gearBox->SetValue(reversed ? 2 : 0); }

Autopilot::State Autopilot::Run(const std::function<void()>& frame, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && state_ == State::Driving; ++i) {
    Step();
    frame();
  }
  return Step();  // the outcome of the last frame
}

Autopilot::State Autopilot::Step() {
  if (state_ != State::Driving) return state_;
  MobileInput* in = controls_.get();
  if (!in || !car_) return state_ = State::Failed;
  if (rings_) {
    if (rings_->completed()) return state_ = State::Parked;
  } else {
    GameHandler* gh = gh_.get();
    if (!gh || !gh->vehicle) return state_ = State::Failed;
    if (gh->levelFailPopUp && gh->levelFailPopUp->activeInHierarchy()) return state_ = State::Failed;
    if (gh->levelComplete && gh->levelComplete->activeInHierarchy()) return state_ = State::Parked;
  }

  engine::Transform& car = car_->transform();
  bool backing = reverse_[legEnd_];
  engine::Vec3 pos = Flat(car.position());
  // The way the car travels on this leg: its nose, or its tail when backing.
  engine::Vec3 travel = Flat(car.forward()).Normalized() * (backing ? -1.f : 1.f);
  auto* body = car_->GetComponent<engine::Rigidbody>();
  float speed = body ? Flat(body->velocity()).Length() : 0;

  // Where along the current segment the car is (0 at its start, 1 at its
  // end); past the end of a segment that is not the leg's last, move on.
  float t = path_follow::Advance(path_, seg_, legEnd_, pos);
  // Distance still to drive on this leg; below zero once past its end.
  float left = path_follow::Left(path_, seg_, legEnd_, t);

  if (shuntFrames_ > 0) {
    // Pulling away from whatever blocks the leg, straight, at a walk.
    in->SetSteerWheel(0);
    in->SetEbrake(0);
    in->accelSlider->SetValue(speed < 1.f ? 0.4f : 0.f);
    if (engine::Distance(pos, shuntFrom_) >= kShuntDistance || ++shuntFrames_ > kShuntFrames) {
      shuntFrames_ = stuckFrames_ = 0;
      bestLeft_ = std::numeric_limits<float>::max();
      SetLegGear(backing);
    }
    return state_;
  }
  if (left < bestLeft_ - 0.05f) {
    bestLeft_ = left;
    stuckFrames_ = 0;
  } else if (++stuckFrames_ >= kStuckFrames && left > kTurnArrived) {
    if (shuntsLeft_ == 0) {
      // Walled off: stand still rather than ram it again.
      in->accelSlider->SetValue(0);
      in->SetEbrake(1);
      return state_;
    }
    --shuntsLeft_;
    shuntFrames_ = 1;
    shuntFrom_ = pos;
    SetLegGear(!backing);
    return state_;
  }

  // The aim point: kLookAhead further along the path from the car's place
  // on it, continuing straight on past the leg's end.
  engine::Vec3 aim = path_follow::Ahead(path_, seg_, legEnd_, t, backing ? kReverseLookAhead : kLookAhead);
  float error = path_follow::HeadingError(pos, travel, aim);  // positive: the aim is to the right
  // Backing up, the tail swings opposite to the wheel.
  float steer = std::clamp(error / kFullLockDegrees, -1.f, 1.f);
  in->SetSteerWheel(backing ? -steer : steer);

  bool lastLeg = legEnd_ + 1 == path_.size();
  float cruise = backing ? kReverseCruise : kCruise;
  // A ring course is driven through its last ring at speed; a parking
  // level slows down to stop at the end of each leg.
  float wanted = rings_ ? cruise : std::clamp(kApproachGain * left, 0.f, cruise);
  float pedal = speed < wanted ? std::clamp(0.25f + 0.3f * (wanted - speed), 0.f, 1.f) : 0.f;
  in->accelSlider->SetValue(pedal);
  bool arrived = !rings_ && (std::fabs(left) < (lastLeg ? kArrived : kTurnArrived) || left < 0);
  in->SetEbrake(speed > wanted + 0.4f || arrived ? 1.f : 0.f);

  stillFrames_ = arrived && speed < kStopped ? stillFrames_ + 1 : 0;
  if (stillFrames_ >= 10) {
    in->accelSlider->SetValue(0);
    in->SetSteerWheel(0);
    if (lastLeg)
      in->gearBox->SetValue(1);  // park: the referee completes the level
    else
      BeginLeg(legEnd_ + 1);
  }
  return state_;
}

}  // namespace game
