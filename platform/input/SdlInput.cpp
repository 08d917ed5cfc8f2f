/*
 * Joins the keyboard, pointer, controller and accelerometer listeners into one, creating the
 * Gamepad and Accelerometer services if the engine has none yet.
 */
#include "platform/input/SdlInput.h"

#include <memory>

#include "platform/core/Engine.h"

namespace engine {

Gamepad& SdlInput::ProvideGamepad(Engine& engine) {
  if (Gamepad* g = engine.services().Get<Gamepad>()) return *g;
  auto owned = std::make_unique<Gamepad>();
  Gamepad& g = *owned;
  engine.services().Own(std::move(owned));
  // Stepping the Gamepad each frame is what moves its state into "before"; without it, wentDown
  // would stay true for as long as a button is held.
  engine.AddSystem(&g);
  return g;
}

Accelerometer& SdlInput::ProvideAccelerometer(Engine& engine) {
  if (Accelerometer* a = engine.services().Get<Accelerometer>()) return *a;
  auto owned = std::make_unique<Accelerometer>();
  Accelerometer& a = *owned;
  engine.services().Own(std::move(owned));
  // The registry looks services up by exact type, so the base class needs an entry of its own.
  engine.services().Provide<AccelerationSource>(&a);
  return a;
}

SdlInput::SdlInput(Engine& engine, Keyboard& keyboard)
    : gamepad_(ProvideGamepad(engine)),
      accelerometer_(ProvideAccelerometer(engine)),
      keys_(keyboard),
      pointer_(engine),
      pads_(gamepad_),
      accelSensor_(accelerometer_) {}

SdlInput::~SdlInput() {
  // The services stay with the engine, at rest: nothing feeds them now.
  gamepad_.SetConnected(false);
  // The accelerometer needs no reset here: accelSensor_ does it in its own destructor, which runs
  // after this body.
  pointer_.pointer().CancelAll();
}

void SdlInput::OnSdlEvent(const SDL_Event& event) {
  keys_.OnSdlEvent(event);
  pointer_.OnSdlEvent(event);
  pads_.OnSdlEvent(event);
  accelSensor_.OnSdlEvent(event);
}

}  // namespace engine
