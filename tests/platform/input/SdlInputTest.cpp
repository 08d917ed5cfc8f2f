// Keys, controllers and the accelerometer from SDL events into the engine's
// input state.

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/platform/input/SdlTestEvents.h"

#include <cmath>

#include "platform/input/Accelerometer.h"
#include "platform/input/SdlAccelerometer.h"
#include "platform/input/SdlGamepadInput.h"
#include "platform/input/SdlKeyboardInput.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;

// Passes single SDL events to the keyboard, gamepad and accelerometer adapters and checks the
// engine-side state each one writes to. Every adapter is built on a state object the test owns, so
// results are read from that object and not from the adapter. Press and release edges last until
// FrameEnd, which the tests call by hand between a press and its release.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

TEST(SdlKeyboardInput, KeysTheGameReadsByPosition) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // Scancodes name a place on the keyboard, not the letter printed there. Several places may share
  // one engine key: both Shift keys give Key::Shift, and the keypad 2 gives Num2 just as the
  // top-row 3 gives Num3.
  const Case cases[] = {
      {SDL_SCANCODE_UP, Key::Up},     {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RSHIFT, Key::Shift}, {SDL_SCANCODE_LSHIFT, Key::Shift},
      {SDL_SCANCODE_KP_2, Key::Num2}, {SDL_SCANCODE_3, Key::Num3},      {SDL_SCANCODE_R, Key::R},
      {SDL_SCANCODE_C, Key::C},       {SDL_SCANCODE_K, Key::K},         {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_I, Key::I},       {SDL_SCANCODE_Q, Key::Q},         {SDL_SCANCODE_Z, Key::Z},
  };
  for (const Case& c : cases) {
    // A fresh keyboard for each row, so a key left over from an earlier row cannot make this one
    // pass.
    engine::Keyboard kb;
    engine::SdlKeyboardInput in(kb);
    in.OnSdlEvent(KeyEvent(SDL_KEYDOWN, c.code));
    EXPECT_TRUE(kb.held(c.key)) << SDL_GetScancodeName(c.code);
    EXPECT_TRUE(kb.wentDown(c.key));
    kb.FrameEnd();
    in.OnSdlEvent(KeyEvent(SDL_KEYUP, c.code));
    EXPECT_TRUE(kb.wentUp(c.key)) << SDL_GetScancodeName(c.code);
  }
  // A key with no mapping gives an empty result.
  EXPECT_FALSE(engine::SdlKeyboardInput::KeyAt(SDL_SCANCODE_M));
}

TEST(SdlKeyboardInput, FocusLossReleasesHeldKeys) {
  engine::Keyboard kb;
  engine::SdlKeyboardInput in(kb);
  in.OnSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up event is sent here; losing the focus alone has to release the key.
  in.OnSdlEvent(lost);
  EXPECT_FALSE(kb.held(Key::Up));
}

using input_test::Axis;
using input_test::PadButton;

TEST(SdlGamepadInput, AxesAndButtonsInEngineUnits) {
  engine::Gamepad pad;
  engine::SdlGamepadInput in(pad);
  in.OnSdlEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  // 16384 / 32767 is slightly over a half, which the tolerance below allows for.
  in.OnSdlEvent(Axis(SDL_CONTROLLER_AXIS_LEFTY, 16384));
  in.OnSdlEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  in.OnSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  // No device-added event was sent, yet the pad reads as connected.
  EXPECT_TRUE(pad.connected());
  EXPECT_FLOAT_EQ(pad.axis(GamepadAxis::LeftX), -1);  // clamped: the raw range is lopsided
  EXPECT_NEAR(pad.axis(GamepadAxis::LeftY), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(pad.axis(GamepadAxis::RightTrigger), 1);
  EXPECT_FLOAT_EQ(pad.axis(GamepadAxis::LeftTrigger), 0);
  EXPECT_TRUE(pad.wentDown(GamepadButton::A));
  pad.FrameEnd();
  in.OnSdlEvent(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(pad.wentUp(GamepadButton::A));

  // Unplugged mid-turn: everything rests, and a held button reports going up.
  in.OnSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  // Ends the frame of the press, so the release edge checked below comes from the disconnect.
  pad.FrameEnd();
  pad.SetConnected(false);
  EXPECT_FLOAT_EQ(pad.axis(GamepadAxis::LeftX), 0);
  EXPECT_TRUE(pad.wentUp(GamepadButton::B));
}

TEST(SdlAccelerometer, ReadingsOfItsSensorInG) {
  engine::Accelerometer state;
  engine::SdlAccelerometer in(state, 7);
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = 7;
  // SDL reports acceleration in metres per second squared, so half of standard gravity must come
  // out as 0.5 g.
  e.sensor.data[0] = engine::SdlAccelerometer::kStandardGravity * 0.5f;
  e.sensor.data[2] = -engine::SdlAccelerometer::kStandardGravity;
  in.OnSdlEvent(e);
  EXPECT_NEAR(state.acceleration().x, 0.5f, 1e-5f);
  EXPECT_NEAR(state.acceleration().z, -1.f, 1e-5f);

  e.sensor.which = 8;  // another sensor (a gyroscope, say)
  e.sensor.data[0] = 100;
  in.OnSdlEvent(e);
  e.sensor.which = 7;
  // A reading that is not a number is dropped. Neither it nor the 100 from sensor 8 may replace
  // the last good x of 0.5.
  e.sensor.data[0] = NAN;
  in.OnSdlEvent(e);
  EXPECT_NEAR(state.acceleration().x, 0.5f, 1e-5f);
}

TEST(SdlAccelerometer, NeutralWithoutASensor) {
  engine::Accelerometer state;
  {
    // The inner block destroys the adapter before the state is checked, so the zeros must hold
    // after its lifetime too. On a machine with a sensor the skip leaves the test here.
    engine::SdlAccelerometer in(state);  // the test machine has none
    if (in.present()) GTEST_SKIP() << "this machine has an accelerometer";
    EXPECT_EQ(in.sensorId(), -1);
  }
  EXPECT_FLOAT_EQ(state.acceleration().x, 0);
  EXPECT_FLOAT_EQ(state.acceleration().y, 0);
  EXPECT_FLOAT_EQ(state.acceleration().z, 0);
}

}  // namespace
