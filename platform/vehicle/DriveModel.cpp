#include "platform/vehicle/DriveModel.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/ContinuouslyVariableTransmission.h"
#include "platform/vehicle/PedalResolver.h"
#include "platform/vehicle/SteeringPreset.h"
#include "platform/vehicle/SteppedTransmission.h"

namespace engine {

namespace {
constexpr float kRadPerSecondToRpm = 60.f / (2.f * kPi);
// Drive fades out over this band below the speed limit, m/s, so the car
// settles at top speed instead of surging.
constexpr float kGovernorBand = 1.5f;
// Share of the brake force that holds a stopped car.
constexpr float kHoldShare = 0.5f;
// Below this forward speed (m/s) the assist leaves the car alone: slip
// angles at a crawl mean nothing.
constexpr float kAssistMinSpeed = 3.f;

bool Driven(const WheelSettings& w, int drivenCount) { return w.driven || drivenCount == 0; }

std::unique_ptr<Transmission> MakeTransmission(const VehicleSettings& s) {
  if (s.transmission == TransmissionKind::Continuous) {
    ContinuouslyVariableTransmissionSettings c;
    c.lowRatio = s.cvtLowRatio;
    c.highRatio = s.cvtHighRatio;
    c.reverseRatio = s.reverseRatio;
    c.finalDrive = s.finalDrive;
    c.idleRpm = s.idleRpm;
    c.fullThrottleRpm = s.cvtFullThrottleRpm;
    c.ratioRate = s.cvtRatioRate;
    return std::make_unique<ContinuouslyVariableTransmission>(c);
  }
  SteppedTransmissionSettings t;
  t.forwardRatios = s.gearRatios;
  t.reverseRatio = s.reverseRatio;
  t.finalDrive = s.finalDrive;
  t.shiftUpRpm = s.shiftUpRpm;
  t.shiftDownRpm = s.shiftDownRpm;
  t.minSecondsBetweenShifts = s.minSecondsBetweenShifts;
  return std::make_unique<SteppedTransmission>(t);
}

MotorSettings MotorOf(const VehicleSettings& s) {
  MotorSettings m;
  m.idleRpm = s.idleRpm;
  m.maxRpm = s.maxRpm;
  m.peakTorque = s.peakTorque;
  m.maxPower = s.maxPower;
  return m;
}
}  // namespace

DriveModel::DriveModel(const VehicleSettings& settings)
    : s_(settings),
      transmission_(MakeTransmission(settings)),
      motor_(MotorOf(settings)),
      boost_(settings.boostMaximum, settings.boostDrainRate) {
  float radiusSum = 0, minZ = 0, maxZ = 0;
  for (const WheelSettings& w : s_.wheels) drivenCount_ += w.driven ? 1 : 0;
  int radiusCount = 0;
  for (size_t i = 0; i < s_.wheels.size(); ++i) {
    const WheelSettings& w = s_.wheels[i];
    if (Driven(w, drivenCount_)) {
      radiusSum += w.radius;
      ++radiusCount;
    }
    fixedCount_ += w.steers ? 0 : 1;
    minZ = i == 0 ? w.position.z : std::min(minZ, w.position.z);
    maxZ = i == 0 ? w.position.z : std::max(maxZ, w.position.z);
  }
  if (radiusCount > 0) drivenRadius_ = std::max(radiusSum / static_cast<float>(radiusCount), 0.05f);
  wheelbase_ = std::max(maxZ - minZ, 0.5f);
  Reset();
}

DriveModel::~DriveModel() = default;

void DriveModel::Reset() {
  drive_ = 0;
  steerAngle_ = 0;
  transmission_->SetDirection(DriveDirection::Forward);
}

BodyCommand DriveModel::Step(const VehicleInput& raw, const DriveOptions& o, const DriveState& st,
                             std::span<WheelCommand> wheels) {
  const VehicleInput in = raw.Clamped();
  const float dt = std::isfinite(st.seconds) ? std::max(st.seconds, 0.f) : 0.f;
  const float mass = std::max(s_.mass, 1.f);
  const float fwd = st.velocity.z;
  const float speed = st.velocity.Length();
  const size_t n = std::min(wheels.size(), s_.wheels.size());

  int grounded = 0, drivenGrounded = 0;
  for (size_t i = 0; i < n && i < st.wheelGrounded.size(); ++i) {
    if (!st.wheelGrounded[i]) continue;
    ++grounded;
    drivenGrounded += Driven(s_.wheels[i], drivenCount_) ? 1 : 0;
  }

  // Pedals, direction and a soft start: drive rises at throttleRiseRate and
  // drops at once.
  PedalOutput pedal = PedalResolver::Resolve({in.throttle, in.brake, fwd, o.brakeIsReverse, transmission_->direction()});
  if (pedal.direction != transmission_->direction()) {
    transmission_->SetDirection(pedal.direction);
    drive_ = 0;
  }
  drive_ = pedal.drive < drive_ ? pedal.drive : std::min(pedal.drive, drive_ + s_.throttleRiseRate * dt);

  if (SteppedTransmission* stepped = transmission_->stepped()) stepped->automatic = o.automaticShifting;
  const float wheelRpm = fwd / drivenRadius_ * kRadPerSecondToRpm;
  transmission_->Update(wheelRpm, drive_, dt);
  const float ratio = transmission_->ratio();
  motor_.Update(wheelRpm, ratio, drive_, drivenGrounded > 0, dt);

  const bool boosting = boost_.Use(in.boost, dt);
  const float limit = (ratio < 0 ? s_.reverseTopSpeed : s_.topSpeed) + (boosting ? s_.boostSpeedMargin : 0);
  const float governor = std::clamp((limit - speed) / kGovernorBand, 0.f, 1.f);
  const float totalForce = motor_.Torque(drive_) * ratio / drivenRadius_ * governor;  // N at the ground, signed

  // Steering: full lock at parking speed, less as speed builds.
  const SteeringMode mode = SteeringPreset::ModeOf(o.steeringPreset);
  float fade = std::clamp(std::fabs(fwd) / std::max(s_.steerFadeSpeed, 0.1f), 0.f, 1.f);
  float lock = s_.maxSteerAngle + (s_.highSpeedSteerAngle - s_.maxSteerAngle) * fade;
  float target = in.steer * lock;
  const bool assisting = o.drivingAssist && grounded > 0 && fwd > kAssistMinSpeed;
  if (assisting) {
    // Steer into a slide: velocity to the right of the nose means the tail
    // has stepped out to the left, so steer right.
    float slipDegrees = std::atan2(st.velocity.x, fwd) * kRad2Deg;
    target += slipDegrees * s_.assistCounterSteer;
  }
  target = std::clamp(target, -s_.maxSteerAngle, s_.maxSteerAngle);
  float turn = s_.steerRate * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -turn, turn);

  // Brakes. A stopped car with no pedal holds still rather than rolling.
  bool skidTurning = mode == SteeringMode::Skid && in.steer != 0;
  bool holding = pedal.drive == 0 && pedal.brake == 0 && std::fabs(fwd) < s_.holdSpeed && !skidTurning;
  float brakeEach = (pedal.brake + (holding ? kHoldShare : 0.f)) * s_.brakeForce / static_cast<float>(std::max<size_t>(n, 1));
  float handbrakeEach = fixedCount_ > 0 ? in.handbrake * s_.handbrakeForce / static_cast<float>(fixedCount_) : 0.f;
  // Crab steering drives every wheel: pushing only one axle of a car whose
  // wheels all point sideways would swing its nose round.
  const bool allDriven = mode == SteeringMode::Crab || drivenCount_ == 0;
  const int drivenShare = allDriven ? static_cast<int>(n) : drivenCount_;

  for (size_t i = 0; i < n; ++i) {
    const WheelSettings& w = s_.wheels[i];
    WheelSteer ws = SteeringPreset::ForWheel(mode, w, steerAngle_, in.steer);
    WheelCommand& c = wheels[i];
    c.steerAngle = ws.angle;
    c.brakeForce = brakeEach + (w.steers ? 0.f : handbrakeEach);
    c.driveForce = (allDriven || w.driven ? totalForce / static_cast<float>(std::max(drivenShare, 1)) : 0.f) +
                   ws.skidDrive * s_.skidSteerForce;
    // A braked wheel does not drive: the brake pedal beats the accelerator.
    if (c.brakeForce > 0) c.driveForce = 0;
    c.gripScale = 1;
    if (!w.steers) c.gripScale *= 1 + (s_.handbrakeGrip - 1) * in.handbrake;
    if (mode == SteeringMode::Skid) c.gripScale *= s_.skidSideGrip;
  }

  BodyCommand b;
  if (grounded > 0) {
    // Rolling resistance and engine braking slow the car but never reverse it.
    float resist = s_.rollingResistance + (drive_ == 0 && ratio != 0 ? s_.engineBrakeForce : 0.f);
    float dv = std::min(resist / mass * dt, std::fabs(fwd));
    b.velocityChange.z -= std::copysign(dv, fwd);
  }
  if (speed > 1e-3f) {
    float dv = std::min(s_.airDrag * speed * speed / mass * dt, speed);
    b.velocityChange -= st.velocity / speed * dv;
  }
  if (boosting) {
    float boostGovernor = std::clamp((s_.topSpeed + s_.boostSpeedMargin - speed) / kGovernorBand, 0.f, 1.f);
    b.velocityChange.z += s_.boostForce / mass * dt * boostGovernor;
  }
  if (grounded == 0) {
    // Nose up is a negative turn about the right axis.
    b.angularVelocityChange.x -= in.pitch * s_.airPitchRate * dt;
    b.angularVelocityChange.y += in.yaw * s_.airYawRate * dt;
  }
  if (assisting) {
    // Take out yaw the front wheels did not ask for.
    float expected = fwd * std::tan(steerAngle_ * kDeg2Rad) / wheelbase_;
    float excess = st.angularVelocity.y - expected;
    b.angularVelocityChange.y -= excess * std::min(s_.assistYawDamping * dt, 1.f);
  }
  return b;
}

}  // namespace engine
