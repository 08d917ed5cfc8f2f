#include "platform/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "BulletBridge.h"
#include "platform/vehicle/ContinuouslyVariableTransmission.h"
#include "platform/vehicle/SteeringPreset.h"
#include "platform/vehicle/SteppedTransmission.h"
#include "platform/vehicle/VehicleWheel.h"

namespace engine {

namespace {
// The raycast vehicle's frame: x right, y up, z forward, as the engine's.
constexpr int kRightAxis = 0, kUpAxis = 1, kForwardAxis = 2;
// Suspension force a wheel may give, in multiples of the car's weight: a
// hard landing should not punch the body through the floor.
constexpr float kMaxSuspensionWeights = 3;
constexpr float kGravity = 9.81f;  // m/s², for the suspension limit only

Vec3 Local(const btMatrix3x3& basis, const btVector3& world) { return FromBullet(world * basis); }
}  // namespace

// Everything Bullet: the raycast vehicle (stepped as an action inside each
// physics step, so commands set during FixedUpdate by any behaviour apply to
// the step that follows) and the per-wheel buffers it fills.
struct VehicleController::Bullet {
  struct Car final : btRaycastVehicle {
    Car(const btVehicleTuning& t, btRigidBody* chassis, btVehicleRaycaster* r, Bullet& b)
        : btRaycastVehicle(t, chassis, r), owner(b) {}
    void updateAction(btCollisionWorld*, btScalar step) override {
      // The chassis dies with its Rigidbody; never touch it after that.
      if (!owner.controller.body_) return;
      owner.Step(step);
      updateVehicle(step);
    }
    Bullet& owner;
  };

  Bullet(VehicleController& c, Rigidbody& rb)
      : controller(c), raycaster(rb), grounded(std::make_unique<bool[]>(c.settings_.wheels.size())),
        commands(c.settings_.wheels.size()) {
    btRigidBody* chassis = BulletBodyOf(rb);
    car = std::make_unique<Car>(tuning, chassis, &raycaster, *this);
    car->setCoordinateSystem(kRightAxis, kUpAxis, kForwardAxis);
    chassis->setActivationState(DISABLE_DEACTIVATION);
    centerOfMass = rb.centerOfMass();
    const VehicleSettings& s = c.settings_;
    const btVector3 down{0, -1, 0};
    // With this axle a positive engine force and a positive steering value
    // push toward +z and turn toward +x, matching WheelCommand.
    const btVector3 axle{-1, 0, 0};
    for (const WheelSettings& w : s.wheels) {
      btWheelInfo& info = car->addWheel(ToBullet(w.position - centerOfMass), down, axle, w.restLength, w.radius,
                                        tuning, w.position.z >= 0);
      info.m_suspensionStiffness = w.stiffness;
      info.m_wheelsDampingCompression = w.compressionDamping;
      info.m_wheelsDampingRelaxation = w.reboundDamping;
      info.m_maxSuspensionTravelCm = w.maxTravel * 100.f;
      info.m_frictionSlip = w.grip;
      info.m_rollInfluence = w.rollInfluence;
      info.m_maxSuspensionForce = s.mass * kGravity * kMaxSuspensionWeights;
    }
  }

  void Step(float dt) {
    VehicleController& c = controller;
    Rigidbody* rb = c.body_.get();
    if (!rb || dt <= 0) return;
    btRigidBody* chassis = car->getRigidBody();
    const size_t n = c.settings_.wheels.size();

    // The physics module may move the centre of mass when colliders change;
    // the wheels stay where the settings put them on the body.
    Vec3 com = rb->centerOfMass();
    if (!(com == centerOfMass)) {
      centerOfMass = com;
      for (size_t i = 0; i < n; ++i)
        car->getWheelInfo(static_cast<int>(i)).m_chassisConnectionPointCS = ToBullet(c.settings_.wheels[i].position - com);
    }

    const btMatrix3x3& basis = chassis->getWorldTransform().getBasis();
    const btVector3 v = chassis->getLinearVelocity();
    const btVector3 w = chassis->getAngularVelocity();
    // Bullet runs actions after it has moved the bodies, so this is the
    // velocity the car just moved with. What the body holds after the step
    // also carries the wheels' impulses for the next one: on a parked car
    // about 0.2 m/s upward, which gravity then cancels.
    motion = FromBullet(v);
    forward = FromBullet(basis.getColumn(kForwardAxis));
    haveMotion = true;
    DriveState state;
    state.seconds = dt;
    state.velocity = Local(basis, v);
    state.angularVelocity = Local(basis, w);
    bool front = false, rear = false;
    for (size_t i = 0; i < n; ++i) {
      grounded[i] = car->getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_isInContact;
      (c.settings_.wheels[i].position.z >= 0 ? front : rear) |= grounded[i];
    }
    state.wheelGrounded = {grounded.get(), n};

    DriveOptions options{c.brakeIsReverse, c.automaticShifting, c.drivingAssist, c.steeringPreset_};
    BodyCommand body = c.drive_.Step(c.input_, options, state, commands);
    for (size_t i = 0; i < n; ++i) {
      const int wi = static_cast<int>(i);
      const WheelCommand& cmd = commands[i];
      car->applyEngineForce(cmd.driveForce, wi);
      car->setBrake(cmd.brakeForce * dt, wi);  // Bullet takes the brake as an impulse per step
      car->setSteeringValue(cmd.steerAngle * kDeg2Rad, wi);
      car->getWheelInfo(wi).m_frictionSlip = c.settings_.wheels[i].grip * cmd.gripScale;
    }
    chassis->setLinearVelocity(v + basis * ToBullet(body.velocityChange));
    chassis->setAngularVelocity(w + basis * ToBullet(body.angularVelocityChange));

    if (c.stuntMode) {
      StuntSample sample;
      sample.seconds = dt;
      sample.now = c.time().timeSinceLevelLoad;
      sample.frontOnGround = front;
      sample.rearOnGround = rear;
      sample.up = FromBullet(basis.getColumn(kUpAxis));
      sample.localAngularVelocity = state.angularVelocity;
      sample.yawRate = w.y();
      sample.forwardSpeed = state.velocity.z;
      c.stunts_.Update(sample);
    }
  }

  VehicleController& controller;
  btRaycastVehicle::btVehicleTuning tuning;  // defaults; each wheel is tuned after it is added
  EngineVehicleRaycaster raycaster;
  std::unique_ptr<Car> car;
  std::unique_ptr<bool[]> grounded;
  std::vector<WheelCommand> commands;
  Vec3 centerOfMass;
  Vec3 motion;   // world, m/s, during the last step
  Vec3 forward;  // body +z, world, at the last step
  bool haveMotion = false;
  bool inWorld = false;
};

VehicleController::VehicleController(VehicleSettings settings) : settings_(std::move(settings)) {}

VehicleController::~VehicleController() = default;

const OperationTable* VehicleController::operations() const {
  static const OperationTable t = OperationsOf<VehicleController>()
                                      .Add("ResetUpright", &VehicleController::ResetUpright)
                                      .Add("ResetAfter", &VehicleController::ResetAfter)
                                      .Add("NextSteeringPreset", &VehicleController::NextSteeringPreset)
                                      .Add("SetSteeringPreset", &VehicleController::SetSteeringPreset)
                                      .Add("ShiftUp", &VehicleController::ShiftUp)
                                      .Add("ShiftDown", &VehicleController::ShiftDown)
                                      .Add("SetGear", &VehicleController::SetGear)
                                      .Add("SetBoostAmount", &VehicleController::SetBoostAmount)
                                      .Add("SetBrakeIsReverse", &VehicleController::SetBrakeIsReverse)
                                      .Add("SetAutomaticShifting", &VehicleController::SetAutomaticShifting)
                                      .Add("SetDrivingAssist", &VehicleController::SetDrivingAssist)
                                      .Add("SetStuntMode", &VehicleController::SetStuntMode)
                                      .Build();
  return &t;
}

void VehicleController::Awake() {
  body_ = gameObject().GetComponent<Rigidbody>();
  if (!body_) {
    log().Error("VehicleController on '" + gameObject().name() + "' needs a Rigidbody on the same object");
    return;
  }
  body_->setMass(settings_.mass);
  body_->setCenterOfMass(settings_.centerOfMass);
  std::vector<VehicleWheel*> found;
  gameObject().GetComponentsInChildren(found, true);
  for (VehicleWheel* w : found) wheelVisuals_.emplace_back(w);
}

void VehicleController::OnEnable() {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  if (!bullet_) bullet_ = std::make_unique<Bullet>(*this, *rb);
  if (!bullet_->inWorld) AddAction(*rb, bullet_->car.get());
  bullet_->inWorld = true;
}

void VehicleController::OnDisable() {
  if (!bullet_) return;
  if (Rigidbody* rb = body_.get(); rb && bullet_->inWorld) RemoveAction(*rb, bullet_->car.get());
  bullet_->inWorld = false;
}

void VehicleController::OnDestroy() { bullet_.reset(); }

bool VehicleController::ready() const { return bullet_ && body_ && body_->world() != nullptr; }

float VehicleController::speed() const {
  if (!body_) return 0;
  return bullet_ && bullet_->haveMotion ? bullet_->motion.Length() : body_->velocity().Length();
}

float VehicleController::forwardSpeed() const {
  if (!body_) return 0;
  if (bullet_ && bullet_->haveMotion) return Dot(bullet_->motion, bullet_->forward);
  return Dot(body_->velocity(), body_->rotation() * Vec3::Forward());
}

SteppedTransmission* VehicleController::steppedTransmission() {
  return drive_.transmission().stepped();
}

ContinuouslyVariableTransmission* VehicleController::continuousTransmission() {
  return drive_.transmission().continuous();
}

void VehicleController::ShiftUp() {
  if (auto* t = steppedTransmission()) t->ShiftUp();
}

void VehicleController::ShiftDown() {
  if (auto* t = steppedTransmission()) t->ShiftDown();
}

void VehicleController::SetGear(int slot) {
  if (auto* t = steppedTransmission()) {
    if (!t->SetGear(slot)) log().Error("VehicleController: no gear slot " + std::to_string(slot));
    return;
  }
  // A belt box only knows reverse, neutral and drive.
  drive_.transmission().SetDirection(slot <= Transmission::kReverse  ? DriveDirection::Reverse
                                     : slot == Transmission::kNeutral ? DriveDirection::Neutral
                                                                      : DriveDirection::Forward);
}

void VehicleController::NextSteeringPreset() { steeringPreset_ = SteeringPreset::Next(steeringPreset_); }

bool VehicleController::wheelGrounded(int i) const {
  if (!bullet_ || !body_ || i < 0 || i >= wheelCount()) return false;
  return bullet_->car->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

int VehicleController::wheelsOnGround() const {
  int count = 0;
  for (int i = 0; i < wheelCount(); ++i) count += wheelGrounded(i) ? 1 : 0;
  return count;
}

void VehicleController::ResetUpright() {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  Quat q = rb->rotation();
  Vec3 f = q * Vec3::Forward();
  Vec3 heading{f.x, 0, f.z};
  if (heading.SqrLength() < 0.04f) {
    // Standing on its nose or tail: the roof shows which way it faced.
    Vec3 up = q * Vec3::Up();
    heading = Vec3{up.x, 0, up.z} * (f.y > 0 ? -1.f : 1.f);
  }
  float yaw = heading.SqrLength() > 1e-8f ? std::atan2(heading.x, heading.z) * kRad2Deg : 0.f;
  rb->Teleport(rb->position() + Vec3{0, settings_.resetLift, 0}, Quat::AngleAxis(yaw, Vec3::Up()));
  if (bullet_) {
    bullet_->motion = {};
    bullet_->car->resetSuspension();
    for (int i = 0; i < wheelCount(); ++i) {
      bullet_->car->applyEngineForce(0, i);
      bullet_->car->setSteeringValue(0, i);
    }
  }
  drive_.Reset();
  stunts_.Interrupt();
}

Coroutine VehicleController::ResetAfter(float seconds) {
  co_await WaitSeconds(seconds);
  ResetUpright();
}

void VehicleController::LateUpdate() {
  if (!body_ && bullet_) bullet_.reset();  // the body went: its Bullet side went with it
  PoseWheels();
}

void VehicleController::PoseWheels() {
  if (!bullet_ || wheelVisuals_.empty()) return;
  Transform& root = transform();
  for (const Ref<VehicleWheel>& ref : wheelVisuals_) {
    VehicleWheel* v = ref.get();
    if (!v || v->index < 0 || v->index >= wheelCount()) continue;
    const btWheelInfo& info = bullet_->car->getWheelInfo(v->index);
    Vec3 local = settings_.wheels[static_cast<size_t>(v->index)].position +
                 Vec3::Up() * -info.m_raycastInfo.m_suspensionLength;
    Quat turn = Quat::AngleAxis(info.m_steering * kRad2Deg, Vec3::Up()) *
                Quat::AngleAxis(info.m_rotation * kRad2Deg, Vec3::Right());
    Transform& wheel = v->transform();
    // A wheel straight under an unscaled car root (the usual rig) takes the
    // local pose as it is, instead of going to world space and back.
    if (wheel.parent() == &root && root.lossyScale() == Vec3::One()) {
      wheel.SetLocalPosition(local);
      wheel.SetLocalRotation(turn);
    } else {
      wheel.SetPositionAndRotation(root.TransformPoint(local), root.rotation() * turn);
    }
  }
}

}  // namespace engine
