#include "game/levels/IdealCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/levels/VehicleCollision.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* IdealCar::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<IdealCar>().Add("PlayAudio", &IdealCar::PlayAudio).Build();
  return &t;
}

// Depth first, so a hub may sit under a suspension or body child.
static engine::GameObject* FindInTree(const engine::GameObject& o, std::string_view name) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    engine::GameObject* c = o.child(i);
    if (c->name() == name) return c;
    if (engine::GameObject* hit = FindInTree(*c, name)) return hit;
  }
  return nullptr;
}

void IdealCar::Awake() {
  collisionState = false;
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (wheelCollider.empty()) {
    for (int i = 0; i < kWheels; ++i) {
      engine::GameObject* hub = FindInTree(gameObject(), "Wheel Collider " + std::to_string(i));
      if (!hub) break;  // the wheels are numbered from 0 without gaps
      wheelCollider.push_back(hub);
    }
  }
  // A parked car's brake lights are off until it is hit, whatever glow its
  // template gave them.
  if (brakeLight) {
    std::vector<engine::MeshRenderer*> meshes;
    brakeLight->GetComponentsInChildren(meshes, true);
    for (auto* m : meshes) brakeMeshes_.push_back(m);
  }
  LightBrakeLights(0);
}

void IdealCar::LightBrakeLights(float weight) {
  brakeLightEmission = weight;
  engine::Color glow{kBrakeRed.r * weight, kBrakeRed.g * weight, kBrakeRed.b * weight, 1};
  for (const auto& m : brakeMeshes_)
    if (m) m->material.emission = glow;
}

float IdealCar::BlinkWeight(double seconds) {
  // 2 t mod 2 runs 0..2 once per second: up for the first half, down after.
  double p = std::fmod(2.0 * kBlinksPerSecond * seconds, 2.0);
  if (p < 0) p += 2.0;
  return static_cast<float>(p <= 1.0 ? p : 2.0 - p);
}

void IdealCar::Update() {
  if (collisionState && brakeLight) LightBrakeLights(BlinkWeight(time().time));

  size_t n = std::min({wheelCollider.size(), wheels.size(), static_cast<size_t>(kWheels)});
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* hub = wheelCollider[i].get();
    engine::GameObject* wheel = wheels[i].get();
    if (!hub || !wheel) continue;
    // A parked car's wheels mostly stay put: only a moved hub moves its wheel.
    engine::Vec3 p = hub->transform().position();
    engine::Quat q = hub->transform().rotation();
    engine::Transform& w = wheel->transform();
    if (w.position() != p || w.rotation() != q) w.SetPositionAndRotation(p, q);
  }
}

void IdealCar::OnCollisionEnter(const engine::Collision& c) {
  if (c.root && c.root->CompareTag(VehicleCollision::kCarTag)) collisionState = true;
}

void IdealCar::PlayAudio() {
  if (audioSource && alarmClip) audioSource->PlayOneShot(alarmClip);
}

const engine::FieldTable* IdealCar::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<IdealCar>()
                                              .Add("brakeLight", &IdealCar::brakeLight)
                                              .Add("alarmClip", &IdealCar::alarmClip)
                                              .Add("wheelCollider", &IdealCar::wheelCollider)
                                              .Add("wheels", &IdealCar::wheels)
                                              .Add("audioSource", &IdealCar::audioSource)
                                              .Build();
  return &table;
}

}  // namespace game
