#include "game/ui/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/levels/GameHandler.h"
#include "game/levels/LevelHandler.h"
#include "game/levels/LevelSolution.h"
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
  gh_ = GameHandler::Find(e);
  if (!gh_ || !gh_->vehicle) return fail("no level controller with a car in this scene");
  controls_ = e.FindObjectOfType<MobileInput>();
  if (!controls_ || !controls_->gearBox || !controls_->accelSlider) return fail("no driving controls in this scene");
  LevelHandler* levels = gh_->levelHandler.get();
  if (!levels || levels->levelNumber < 0 || static_cast<size_t>(levels->levelNumber) >= levels->level.size())
    return fail("no level is shown");
  engine::GameObject* root = levels->level[static_cast<size_t>(levels->levelNumber)].get();
  auto* solution = root ? root->GetComponent<LevelSolution>() : nullptr;
  if (!solution || solution->path.size() < 2) return fail("the level has no solution path");
  path_ = solution->path;
  next_ = 1;
  // The engine is started with the start button, as a player does.
  if (engine::GameObject* start = e.FindPath("Canves/Start Button"); start && start->activeInHierarchy())
    engine::UiHitTester(e).Press(*start);
  controls_->gearBox->SetValue(0);
  return true;
}

Autopilot::State Autopilot::Run(const std::function<void()>& frame, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && state_ == State::Driving; ++i) {
    Step();
    frame();
  }
  return Step();  // the outcome of the last frame
}

Autopilot::State Autopilot::Step() {
  if (state_ != State::Driving) return state_;
  GameHandler* gh = gh_.get();
  MobileInput* in = controls_.get();
  if (!gh || !in || !gh->vehicle) return state_ = State::Failed;
  if (gh->levelFailPopUp && gh->levelFailPopUp->activeInHierarchy()) return state_ = State::Failed;
  if (gh->levelComplete && gh->levelComplete->activeInHierarchy()) return state_ = State::Parked;

  engine::Transform& car = gh->vehicle->transform();
  engine::Vec3 pos = Flat(car.position());
  engine::Vec3 heading = Flat(car.forward()).Normalized();
  auto* body = gh->vehicle->GetComponent<engine::Rigidbody>();
  float speed = body ? Flat(body->velocity()).Length() : 0;

  while (next_ + 1 < path_.size() && engine::Distance(pos, Flat(path_[next_])) < kPointReached) ++next_;
  engine::Vec3 target = Flat(path_[next_]);
  engine::Vec3 toTarget = target - pos;

  // Distance still to drive: to the current point, then along the rest.
  float left = toTarget.Length();
  for (size_t i = next_; i + 1 < path_.size(); ++i) left += engine::Distance(Flat(path_[i]), Flat(path_[i + 1]));
  bool lastLeg = next_ + 1 == path_.size();
  // Past the end point on the last leg: the remaining distance is behind us.
  if (lastLeg && engine::Dot(toTarget, heading) < 0) left = -left;

  float error = 0;
  if (toTarget.Length() > 0.5f) {
    engine::Vec3 dir = toTarget.Normalized();
    float s = engine::Cross(heading, dir).y;  // positive: the target is to the right
    float c = engine::Dot(heading, dir);
    error = std::atan2(s, c) * engine::kRad2Deg;
  }
  in->SetSteerWheel(std::clamp(error / kFullLockDegrees, -1.f, 1.f));

  float wanted = std::clamp(kApproachGain * left, 0.f, kCruise);
  float pedal = speed < wanted ? std::clamp(0.25f + 0.3f * (wanted - speed), 0.f, 1.f) : 0.f;
  in->accelSlider->SetValue(pedal);
  bool arrived = std::fabs(left) < kArrived || left < 0;
  in->SetEbrake(speed > wanted + 0.4f || arrived ? 1.f : 0.f);

  stillFrames_ = arrived && speed < kStopped ? stillFrames_ + 1 : 0;
  if (stillFrames_ >= 10) {
    in->accelSlider->SetValue(0);
    in->SetSteerWheel(0);
    in->gearBox->SetValue(1);  // park: the referee completes the level
  }
  return state_;
}

}  // namespace game
