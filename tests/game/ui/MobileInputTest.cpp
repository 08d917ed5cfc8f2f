// The on-screen driving controls' values and modes.

#include "game/ui/MobileInput.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/GameHandler.h"
#include "game/levels/VehicleStart.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::UiBuilder;
using testing_support::SceneFixture;

namespace {

// Drives MobileInput through a canvas built by hand and checks what it shows, stores and hands to
// the car. The fixture writes the stored mode first, then builds the controls and binds both
// sliders to GearBox, so moving a slider reaches the component as it would on screen. Most checks
// read the component's fields back; the last test reads through engine::MobileControlSource
// instead, with a VehicleStart and a GameHandler added by the `more` callback. The scene owns the
// objects behind `in`, so it is valid only while the fixture lives.
struct ControlsFixture : SceneFixture {
  MobileInput* in = nullptr;
  // `more` adds to the scene beside the controls' canvas.
  explicit ControlsFixture(const char* storedMode = nullptr,
                           const std::function<void(engine::Scene&, engine::GameObject&)>& more = {}) {
    // Stored before the scene is built, because the controls pick their mode when they start.
    if (storedMode) Prefs(engine).SetString(keys::GameMode, storedMode);
    StartScene([&](engine::Scene& s) {
      engine::GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves");
      canvas.setTag("Canves");
      in = &canvas.AddComponent<MobileInput>();
      in->touchButton = &UiBuilder::CreateChild(canvas, "Buttons");
      in->tiltControl = &UiBuilder::CreateChild(canvas, "Tilt");
      in->steerWheelControl = &UiBuilder::CreateChild(canvas, "Wheel");
      in->buttonCtrl = &UiBuilder::AddButton(canvas, "Button Mode", {}, "B");
      in->tiltCtrl = &UiBuilder::AddButton(canvas, "Tilt Mode", {}, "T");
      in->wheelCtrl = &UiBuilder::AddButton(canvas, "Wheel Mode", {}, "W");
      in->gearBox = &UiBuilder::AddSlider(canvas, "Gear", {}, 0, 2, 0);
      in->gearBox->setWholeNumbers(true);
      in->accelSlider = &UiBuilder::AddSlider(canvas, "Throttle", {}, 0, 1, 0);
      in->accelSlider->onValueChanged.Bind(in, "GearBox");
      // The bound argument chooses the overload: the throttle slider above has none and passes its
      // value to GearBox(float), while the empty OpArg here makes a gear change call GearBox().
      in->gearBox->onValueChanged.Bind(in, "GearBox", engine::OpArg{});
      in->pausePanel = &s.CreateObject("Pause");
      in->pausePanel->SetActive(false);
      // Runs inside the scene build with the controls already wired, so whatever it adds starts
      // together with them.
      if (more) more(s, canvas);
    });
  }
  engine::Color ColorOf(engine::Button* b) { return b->gameObject().GetComponent<engine::Image>()->color(); }
};

TEST(MobileInput, AnEmptyStoreShowsTheWheelAndStoresIt) {
  ControlsFixture f;
  EXPECT_TRUE(f.in->steerWheelControl->activeSelf());
  EXPECT_FALSE(f.in->touchButton->activeSelf());
  EXPECT_FALSE(f.in->tiltControl->activeSelf());
  EXPECT_EQ(Prefs(f.engine).GetString(keys::GameMode, ""), "Wheel");
  EXPECT_EQ(f.ColorOf(f.in->wheelCtrl.get()), MobileInput::kActiveMode);
  EXPECT_EQ(f.ColorOf(f.in->buttonCtrl.get()), MobileInput::kOtherMode);
  EXPECT_TRUE(f.in->check);
}

TEST(MobileInput, ModesSwitchTheirControlSetsAndAnUnknownModeShowsNone) {
  ControlsFixture f("Tilt");
  EXPECT_TRUE(f.in->accelerometer);
  EXPECT_TRUE(f.in->tiltControl->activeSelf());
  f.in->SetControl("Button");
  EXPECT_FALSE(f.in->accelerometer);
  EXPECT_TRUE(f.in->touchButton->activeSelf());
  EXPECT_FALSE(f.in->tiltControl->activeSelf());
  EXPECT_EQ(f.ColorOf(f.in->buttonCtrl.get()), MobileInput::kActiveMode);
  // The touch buttons were showing, so this proves that the previous set is hidden even though no
  // new one appears. The name is not rejected: it is stored as given.
  f.in->SetControl("Joystick");
  EXPECT_FALSE(f.in->touchButton->activeSelf());
  EXPECT_FALSE(f.in->steerWheelControl->activeSelf());
  EXPECT_EQ(Prefs(f.engine).GetString(keys::GameMode, ""), "Joystick");
}

// The steps build on each other: the brake of 0.6 from reverse must survive park, and the slider
// position left in park is what drive picks up.
TEST(MobileInput, TheGearSelectorRoutesTheThrottle) {
  ControlsFixture f;
  f.in->gearBox->SetValue(2);       // reverse
  f.in->accelSlider->SetValue(0.6f);  // through GearBox(float)
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  EXPECT_FLOAT_EQ(f.in->brake, 0.6f);
  EXPECT_TRUE(f.engine.log().Contains("GearBox 0.6"));
  f.in->gearBox->SetValue(1);  // park: the pedal feeds nothing
  f.in->accelSlider->SetValue(1);
  EXPECT_FLOAT_EQ(f.in->brake, 0.6f);
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  // Only the gear moves here. The throttle slider still stands at 1 from park, so accel becomes 1
  // without a touch on the pedal.
  f.in->gearBox->SetValue(0);  // drive: GearBox() clears the brake, the slider now feeds accel
  EXPECT_FLOAT_EQ(f.in->brake, 0);
  EXPECT_FLOAT_EQ(f.in->accel, 1);
  f.in->accelSlider->SetValue(0.8f);
  // Neutral also moves the slider back, from 0.8 to 0, so that the pedal on screen agrees with the
  // cleared values.
  f.in->NeutralGear();
  EXPECT_FLOAT_EQ(f.in->accelSlider->value(), 0);
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  EXPECT_FLOAT_EQ(f.in->brake, 0);
}

// Steering is limited to -1..1 and the pedals to 0..1, so an input of -3 gives a steer of -1 but a
// pedal of 0.
TEST(MobileInput, ValuesAreClampedAndBoostHoldsFullThrottle) {
  ControlsFixture f;
  const struct {
    float in, steer, pedal;
  } cases[] = {{1.7f, 1, 1}, {-3, -1, 0}, {0.25f, 0.25f, 0.25f}};
  for (const auto& c : cases) {
    f.in->SetSteer(c.in);
    EXPECT_FLOAT_EQ(f.in->steer, c.steer);
    f.in->SetSteerWheel(c.in);
    EXPECT_FLOAT_EQ(f.in->steer, c.steer);
    f.in->SetAccel(c.in);
    EXPECT_FLOAT_EQ(f.in->accel, c.pedal);
    f.in->SetEbrake(c.in);
    EXPECT_FLOAT_EQ(f.in->ebrake, c.pedal);
    f.in->SetBrakeOnly(c.in);  // no vehicle: not in the reverse slot
    EXPECT_FLOAT_EQ(f.in->brake, c.pedal);
  }
  // The last table row left accel at 0.25, so the 1 comes from the boost. Releasing it drops accel
  // to 0, not back to 0.25.
  f.in->SetBoost(true);
  EXPECT_FLOAT_EQ(f.in->accel, 1);
  EXPECT_TRUE(f.in->boost);
  f.in->SetBoost(false);
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  EXPECT_FALSE(f.in->boost);
  f.in->SetSteer(0.5f);
  // Steer was just set to 0.5 and the handbrake last to 0.25 by the table, so both have something
  // to clear.
  f.in->InputResetter();
  EXPECT_FLOAT_EQ(f.in->steer, 0);
  EXPECT_FLOAT_EQ(f.in->ebrake, 0);
}

TEST(MobileInput, RepairsCountWithoutACarAndPauseFreezesTime) {
  ControlsFixture f;
  for (int i = 0; i < 3; ++i) f.in->RepairCar();
  EXPECT_FLOAT_EQ(Prefs(f.engine).GetFloat(keys::CarRepaired, 0), 3);
  f.in->Pause();
  EXPECT_EQ(f.engine.time().timeScale, 0);
  EXPECT_TRUE(f.in->pausePanel->activeSelf());
}

// What the car reads from the controls, where touch, keys, the game
// controller and tilt all end: rest before the engine is started and from
// the moment a popup ends the run, whatever the controls hold.
TEST(MobileInput, TheCarHearsNothingBeforeTheStartNorOnceARunIsOver) {
  // A run that has ended stays ended, so each way of ending needs a new engine and scene.
  for (bool failed : {true, false}) {
    SCOPED_TRACE(failed ? "level failed" : "level complete");
    VehicleStart* start = nullptr;
    GameHandler* gh = nullptr;
    // Tilt mode is needed for tiltSteering() to turn true after the start; in another mode its
    // false at rest would prove nothing.
    ControlsFixture f("Tilt", [&](engine::Scene& s, engine::GameObject& canvas) {
      start = &canvas.AddComponent<VehicleStart>();
      engine::GameObject& handler = s.CreateObject("GameHandler");
      handler.setTag("GameHandler");
      gh = &handler.AddComponent<GameHandler>();
      gh->levelComplete = &canvas.CreateChild("LevelComplete PopUp");
      gh->levelFailPopUp = &canvas.CreateChild("LevelFail PopUp");
      gh->levelComplete->SetActive(false);
      gh->levelFailPopUp->SetActive(false);
    });
    const engine::MobileControlSource& car = *f.in;
    auto hold = [&] {
      f.in->SetBoost(true);
      f.in->SetBrake(0.4f);
      f.in->SetEbrake(0.7f);
      f.in->SetSteer(-0.5f);
    };
    auto atRest = [&] {
      return car.throttleInput() == 0 && car.brakeInput() == 0 && car.handbrakeInput() == 0 &&
             car.steerInput() == 0 && !car.boostInput() && !car.tiltSteering();
    };
    // The controls are held before the start and not touched again after it. That the same values
    // then come through shows they were held back, not thrown away.
    hold();
    f.Frames(1);
    EXPECT_TRUE(atRest()) << "before the start button";
    start->StartVehicle();
    EXPECT_FLOAT_EQ(car.throttleInput(), 1);
    EXPECT_FLOAT_EQ(car.brakeInput(), 0.4f);
    EXPECT_FLOAT_EQ(car.handbrakeInput(), 0.7f);
    EXPECT_FLOAT_EQ(car.steerInput(), -0.5f);
    EXPECT_TRUE(car.boostInput());
    EXPECT_TRUE(car.tiltSteering());
    engine::GameObject& popup = failed ? *gh->levelFailPopUp : *gh->levelComplete;
    // No frame runs between this and the check, so showing the popup must cut the inputs at once.
    popup.SetActive(true);
    EXPECT_TRUE(atRest());
    // Over for good: also once the popup is hidden again.
    popup.SetActive(false);
    // Held anew, so the rest that follows cannot come from values that were merely cleared when
    // the run ended.
    hold();
    EXPECT_TRUE(atRest());
    EXPECT_FALSE(gh->CompleteLevel()) << "nothing completes after the run";
  }
}

}  // namespace
