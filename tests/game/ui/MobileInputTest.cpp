// The on-screen driving controls' values and modes.

#include "game/ui/MobileInput.h"

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::UiBuilder;
using testing_support::SceneFixture;

namespace {

struct ControlsFixture : SceneFixture {
  MobileInput* in = nullptr;
  explicit ControlsFixture(const char* storedMode = nullptr) {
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
      in->gearBox->onValueChanged.Bind(in, "GearBox", engine::OpArg{});
      in->pausePanel = &s.CreateObject("Pause");
      in->pausePanel->SetActive(false);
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
  f.in->SetControl("Joystick");
  EXPECT_FALSE(f.in->touchButton->activeSelf());
  EXPECT_FALSE(f.in->steerWheelControl->activeSelf());
  EXPECT_EQ(Prefs(f.engine).GetString(keys::GameMode, ""), "Joystick");
}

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
  f.in->gearBox->SetValue(0);  // drive: GearBox() clears the brake, the slider now feeds accel
  EXPECT_FLOAT_EQ(f.in->brake, 0);
  EXPECT_FLOAT_EQ(f.in->accel, 1);
  f.in->accelSlider->SetValue(0.8f);
  f.in->NeutralGear();
  EXPECT_FLOAT_EQ(f.in->accelSlider->value(), 0);
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  EXPECT_FLOAT_EQ(f.in->brake, 0);
}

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
  f.in->SetBoost(true);
  EXPECT_FLOAT_EQ(f.in->accel, 1);
  EXPECT_TRUE(f.in->boost);
  f.in->SetBoost(false);
  EXPECT_FLOAT_EQ(f.in->accel, 0);
  EXPECT_FALSE(f.in->boost);
  f.in->SetSteer(0.5f);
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

}  // namespace
