// The real driving scene played through SDL events: the mouse on the HUD,
// keys and a game controller, as a windowed game receives them.

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/platform/input/SdlTestEvents.h"

#include "game/levels/GameHandler.h"
#include "game/ui/MobileInput.h"
#include "platform/input/SdlInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"
#include "tests/app/AppTestSupport.h"

namespace {

using engine::Vec2;

// Runs the whole game with hand-made SDL events in place of a window, so a test covers the path
// from raw event to car. Events go into SdlInput through OnSdlEvent, frames are then run on the
// app, and the results are read from the scene's MobileInput, the vehicle's speed or the visible
// HUD objects. Pointer events act on the controls at once, while the key and controller tests run
// a frame before checking. The members depend on one another from top to bottom, so their order of
// declaration is also the required order of construction.
struct TouchRun {
  // First, because the app is started from this folder's path and must be gone before the folder
  // is.
  testing_support::TempFolder dir;
  std::unique_ptr<curbster::GameApp> app = testing_support::StartGame(dir.path);
  engine::Engine& e = app->engine();
  // Before the driving scene, so its behaviours find the controller.
  std::unique_ptr<engine::SdlInput> input = std::make_unique<engine::SdlInput>(e, app->keyboard());
  game::GameHandler* gh = nullptr;
  game::MobileInput* controls = nullptr;

  TouchRun() {
    // The scene has to be loaded and run before the two lookups below. The tests use both pointers
    // without a null check.
    e.scenes().Load(2);
    Frames(2);
    gh = game::GameHandler::Find(e);
    controls = e.FindObjectOfType<game::MobileInput>();
  }
  ~TouchRun() { input.reset(); }  // before the engine
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  // Sixty frames make a second, and adding 0.5 rounds to the nearest frame: 1.01 s is 60.6 frames,
  // becomes 61.1 and is cut to 61.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // A missing path fails the test but returns an empty rectangle, so the run goes on without
  // touching a null object.
  engine::Rect RectOf(const char* path) {
    engine::GameObject* o = e.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? engine::RectTransform::ScreenRectOf(*o, engine::ScreenOf(e)) : engine::Rect{};
  }
  // SDL_Event is a union, so the position must be written to the member that matches the type:
  // motion for a move, button for a press or release.
  void Mouse(Uint32 type, Vec2 p) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = static_cast<int>(p.x);
      ev.motion.y = static_cast<int>(p.y);
    } else {
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = static_cast<int>(p.x);
      ev.button.y = static_cast<int>(p.y);
    }
    input->OnSdlEvent(ev);
  }
  // The centre is worked out once, so the release lands on the same point even if the press
  // changes the layout.
  void Click(const char* path) {
    Vec2 c = RectOf(path).center();
    Mouse(SDL_MOUSEBUTTONDOWN, c);
    Mouse(SDL_MOUSEBUTTONUP, c);
  }
  void Send(SDL_Event ev) { input->OnSdlEvent(ev); }
  // False covers both a path that finds nothing and an object switched off, either itself or
  // through a parent.
  bool Shown(const char* path) {
    engine::GameObject* o = e.FindPath(path);
    return o && o->activeInHierarchy();
  }
  // The length has no sign, so rolling backwards or falling counts as speed too.
  float speed() { return gh->vehicle->GetComponent<engine::Rigidbody>()->velocity().Length(); }
};

TEST(DrivingTouch, MouseClickDoesWhatTheRunnersPressDoes) {
  // Two complete games, each with its own folder, so the stored game mode of one cannot satisfy
  // the check on the other.
  TouchRun mouse, runner;
  mouse.Click("Canves/Start Button");
  mouse.Frames(1);
  mouse.Click("Canves/Mode Buttons/Button");
  mouse.Frames(1);
  // Press is given the object itself and no screen position. It is asserted because the comparison
  // below means nothing if the reference run was not pressed.
  ASSERT_TRUE(engine::UiHitTester(runner.e).Press(*runner.e.FindPath("Canves/Start Button")).pressed());
  runner.Frames(1);
  ASSERT_TRUE(engine::UiHitTester(runner.e).Press(*runner.e.FindPath("Canves/Mode Buttons/Button")).pressed());
  runner.Frames(1);
  for (TouchRun* r : {&mouse, &runner}) {
    EXPECT_FALSE(r->Shown("Canves/Start Layer"));
    EXPECT_TRUE(r->Shown("Canves/Controls/Buttons"));
    EXPECT_FALSE(r->Shown("Canves/Controls/Wheel"));
    EXPECT_EQ(r->app->store().GetString("GameMode"), "Button");
  }
}

TEST(DrivingTouch, HoldingThePedalDrivesAndLettingGoStops) {
  TouchRun run;
  run.Click("Canves/Start Button");
  run.Frames(1);
  run.controls->gearBox->SetValue(0);  // drive
  engine::Rect pedal = run.RectOf("Canves/Throttle");
  // Screen y grows downward, so a tenth of the height below the top edge is nine tenths up the
  // pedal, hence 0.9.
  run.Mouse(SDL_MOUSEBUTTONDOWN, {pedal.center().x, pedal.y + pedal.height * 0.1f});  // near the top: ~90 %
  EXPECT_NEAR(run.controls->accel, 0.9f, 0.05f);
  run.Seconds(2);
  float moving = run.speed();
  EXPECT_GT(moving, 2.f) << "holding the pedal did not drive the car";
  run.Mouse(SDL_MOUSEBUTTONUP, {pedal.center().x, pedal.y + pedal.height * 0.1f});
  EXPECT_FLOAT_EQ(run.controls->accel, 0);
  // Letting go puts the slider itself back to 0 as well as the value derived from it.
  EXPECT_FLOAT_EQ(run.controls->accelSlider->value(), 0);

  // Holding the brake stops the car; letting go releases it (its click,
  // which sets the brake, runs before the release).
  engine::Vec2 brake = run.RectOf("Canves/Brake").center();
  run.Mouse(SDL_MOUSEBUTTONDOWN, brake);
  EXPECT_FLOAT_EQ(run.controls->brake, 1);
  run.Seconds(3);
  EXPECT_LT(run.speed(), 0.3f);
  run.Mouse(SDL_MOUSEBUTTONUP, brake);
  EXPECT_FLOAT_EQ(run.controls->brake, 0);
  EXPECT_FLOAT_EQ(run.controls->ebrake, 0);
}

TEST(DrivingTouch, StraightAfterTheSteeringButtonIsLetGo) {
  TouchRun run;
  run.Click("Canves/Start Button");
  run.Click("Canves/Mode Buttons/Button");
  run.Frames(1);
  engine::Vec2 left = run.RectOf("Canves/Controls/Buttons/Left").center();
  run.Mouse(SDL_MOUSEBUTTONDOWN, left);
  // No frame has run since the press: steering is set while the event is handled.
  EXPECT_FLOAT_EQ(run.controls->steer, -1);
  run.Frames(5);
  run.Mouse(SDL_MOUSEBUTTONUP, left);
  EXPECT_FLOAT_EQ(run.controls->steer, 0);
}

TEST(DrivingTouch, KeysFeedTheControls) {
  TouchRun run;
  run.Click("Canves/Start Button");
  run.controls->gearBox->SetValue(0);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  run.Send(key);
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.controls->accel, 1);
  // The same event is reused, so the scancode is still W and only the type changes.
  key.type = SDL_KEYUP;
  run.Send(key);
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.controls->accel, 0);
}

using input_test::Axis;
using input_test::PadButton;

TEST(DrivingTouch, ControllerDrivesSteersShiftsAndPauses) {
  TouchRun run;
  run.Click("Canves/Start Button");
  run.controls->gearBox->SetValue(0);
  // These are the two ends of SDL's signed 16-bit axis range, expected as exactly 1 and -1.
  run.Send(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  run.Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.controls->accel, 1);
  EXPECT_FLOAT_EQ(run.controls->steer, -1);
  run.Seconds(1);
  EXPECT_GT(run.speed(), 1.f);

  // About 0.09 of full travel, yet the steering must read exactly 0.
  run.Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone: straight
  run.Send(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
  run.Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.controls->steer, 0);
  EXPECT_FLOAT_EQ(run.controls->accel, 0);
  EXPECT_FLOAT_EQ(run.controls->ebrake, 1);
  run.Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.controls->ebrake, 0);

  // X steps toward reverse: drive, park, reverse, and no further.
  for (int i = 0; i < 3; ++i) {
    // Press and release each get a frame of their own, so every round counts as a new press. The
    // gear slider goes from 0 to 1, then 2, and the third press leaves it at 2.
    run.Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    run.Frames(1);
    run.Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X));
    run.Frames(1);
  }
  EXPECT_FLOAT_EQ(run.controls->gearBox->value(), 2);

  run.Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.e.time().timeScale, 0);
  EXPECT_TRUE(run.Shown("Canves/Pause Panel"));
}

}  // namespace
