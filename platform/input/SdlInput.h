#pragma once
// Everything the player does with the window, in one listener to register
// with it: keys into the engine's Keyboard, the mouse and fingers onto UI
// controls, game controllers into a Gamepad and the device's accelerometer
// into an Accelerometer. The Gamepad and the Accelerometer are provided as
// engine services (owned by the engine's registry, so behaviours that keep
// them stay safe); the Gamepad is stepped as an engine system.
//
// Create it before the first scene starts, so behaviours find the services
// when they wake, and destroy it before the engine.

#include "platform/input/SdlAccelerometer.h"
#include "platform/input/SdlGamepadInput.h"
#include "platform/input/SdlKeyboardInput.h"
#include "platform/input/SdlPointerInput.h"

namespace engine {

class SdlInput final : public SdlEventListener {
 public:
  SdlInput(Engine& engine, Keyboard& keyboard);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void OnSdlEvent(const SDL_Event& event) override;

  Gamepad& gamepad() { return gamepad_; }
  Accelerometer& accelerometer() { return accelerometer_; }
  UiPointer& pointer() { return pointer_.pointer(); }
  bool hasAccelerometer() const { return accelSensor_.present(); }

 private:
  static Gamepad& ProvideGamepad(Engine& engine);
  static Accelerometer& ProvideAccelerometer(Engine& engine);

  Gamepad& gamepad_;
  Accelerometer& accelerometer_;
  SdlKeyboardInput keys_;
  SdlPointerInput pointer_;
  SdlGamepadInput pads_;
  SdlAccelerometer accelSensor_;
};

}  // namespace engine
