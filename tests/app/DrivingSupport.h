#pragma once
// The driving scene started on a fresh data folder, with handles on the
// pieces tests look at, and a driver that uses only the driving controls.

#include <algorithm>
#include <cmath>

#include "game/flow/Keys.h"
#include "game/levels/GameHandler.h"
#include "game/ui/MobileInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"
#include "tests/app/AppTestSupport.h"

namespace testing_support {

struct DrivingRun {
  TempFolder dir;
  std::unique_ptr<curbster::GameApp> app = StartGame(dir.path);
  engine::Engine& e = app->engine();
  game::GameHandler* gh = nullptr;
  game::MobileInput* controls = nullptr;

  // Loads the driving scene (at `level` when given), lets the car spawn
  // and starts its engine.
  explicit DrivingRun(bool pressStart = true, int level = -1) {
    if (level >= 0) app->store().SetInt(game::keys::LoadLevel, level);
    e.scenes().Load(2);
    Frames(2);
    gh = game::GameHandler::Find(e);
    controls = e.FindObjectOfType<game::MobileInput>();
    if (pressStart) Press("Canves/Start Button");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  bool Press(const char* path) {
    engine::GameObject* o = e.FindPath(path);
    return o && engine::UiHitTester(e).Press(*o).pressed();
  }
  bool Shown(const char* path) {
    engine::GameObject* o = e.FindPath(path);
    return o && o->activeInHierarchy();
  }
  engine::GameObject& car() { return *gh->vehicle; }
  engine::Rigidbody& body() { return *car().GetComponent<engine::Rigidbody>(); }
  float z() { return car().transform().position().z; }
  float speed() { return body().velocity().Length(); }
  void Gear(int g) { controls->gearBox->SetValue(static_cast<float>(g)); }
  void Pedal(float t) { controls->accelSlider->SetValue(t); }

  // Drives forward along +z and stops with the car's centre at `targetZ`,
  // using the throttle slider and the handbrake like a careful player.
  // Returns the seconds it took, or -1 if it did not settle within `limit`.
  double ParkAt(float targetZ, double limit = 30) {
    Gear(0);
    for (int f = 0; f < limit * 60; ++f) {
      float dist = targetZ - z();
      float v = body().velocity().z;
      float wanted = std::clamp(0.7f * dist, 0.f, 3.f);
      Pedal(v < wanted ? std::clamp((wanted - v) * 0.5f + 0.15f, 0.f, 1.f) : 0.f);
      controls->SetEbrake(v > wanted + 0.3f || dist < 0.05f ? 1.f : 0.f);
      app->Frame();
      if (std::fabs(dist) < 0.25f && speed() < 0.2f) {
        Pedal(0);
        return f / 60.0;
      }
    }
    Pedal(0);
    return -1;
  }
};

}  // namespace testing_support
