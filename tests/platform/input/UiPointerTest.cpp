// Pointers holding, clicking and dragging controls on a 1280x720 screen.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPointer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vec2;

// Plays presses, moves and releases by pointer id against a small HUD and checks which callbacks
// fire and in what order. SetUp builds the canvas and binds the buttons' events to a Recorder,
// whose list of calls is what most tests compare. A control is held from Down until Up or
// CancelAll, and its release is reported even when no click follows.
class UiPointerTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    Build([&](engine::Scene& s) {
      engine::GameObject& c = UiBuilder::CreateCanvas(s, "Hud");
      // Keeps one layout unit equal to one pixel, so the tests can use layout numbers directly as
      // pointer positions. Go covers x 0 to 100, Off 200 to 300 and the pedal 400 to 500.
      c.GetComponent<engine::Canvas>()->setScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
      auto& rec = s.CreateObject("Rec").AddComponent<ui_test::Recorder>();
      auto& go = UiBuilder::AddButton(c, "Go", RectLayout::Pinned({0, 0}, {100, 100}, {0, 0}), "Go");
      go.onPointerDown.Bind(&rec, "Say", std::string("down"));
      go.onClick.Bind(&rec, "Say", std::string("click"));
      go.onPointerUp.Bind(&rec, "Say", std::string("up"));
      auto& off = UiBuilder::AddButton(c, "Off", RectLayout::Pinned({0, 0}, {100, 100}, {200, 0}), "Off");
      off.setInteractable(false);
      // Bound only so that a press getting through to the disabled button would show up in the
      // recorder.
      off.onPointerDown.Bind(&rec, "Say", std::string("off down"));
      auto& pedal = UiBuilder::AddSlider(c, "Pedal", RectLayout::Pinned({0, 0}, {100, 400}, {400, 0}));
      pedal.setDirection(engine::SliderDirection::BottomToTop);
      recorder = &rec;
    });
  }
  ui_test::Recorder* recorder = nullptr;
  engine::UiPointer pointer{engine};
};

TEST_F(UiPointerTest, ClickIsDownAndUpOnTheSameControlAndFiresBeforeTheUp) {
  EXPECT_TRUE(pointer.Down(1, {50, 50}).pressed());
  EXPECT_TRUE(Get<engine::Button>("Hud/Go").pressed());
  // Ten pixels away but still on the button, so it counts as a click, and Up returns true.
  EXPECT_TRUE(pointer.Up(1, {60, 60}));
  EXPECT_FALSE(Get<engine::Button>("Hud/Go").pressed());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say down", "Say click", "Say up"}));
}

TEST_F(UiPointerTest, ReleasedElsewhereLetsGoWithoutAClick) {
  pointer.Down(1, {50, 50});
  pointer.Move(1, {600, 600});
  EXPECT_FALSE(pointer.Up(1, {600, 600}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say down", "Say up"}));
}

TEST_F(UiPointerTest, HeldControlIsReleasedEvenIfHiddenMeanwhile) {
  pointer.Down(1, {50, 50});
  Obj("Hud/Go").SetActive(false);
  // The point is the same, but the button is hidden by now, so there is a release and no click.
  pointer.Up(1, {50, 50});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say down", "Say up"}));
}

TEST_F(UiPointerTest, TwoFingersHoldUntilTheLastLifts) {
  pointer.Down(1, {20, 20});
  pointer.Down(2, {80, 80});
  pointer.Up(1, {20, 20});
  EXPECT_TRUE(Get<engine::Button>("Hud/Go").pressed());
  pointer.Up(2, {80, 80});
  EXPECT_FALSE(Get<engine::Button>("Hud/Go").pressed());
  pointer.Down(3, {20, 20});
  pointer.CancelAll();  // focus lost: released, no click
  EXPECT_FALSE(Get<engine::Button>("Hud/Go").pressed());
  // Fingers 1 and 2 each click as they lift, although the button stays pressed until the second
  // one does. The cancelled third adds nothing.
  EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "Say click"), 2);
}

TEST_F(UiPointerTest, NotInteractableTakesNoHold) {
  auto r = pointer.Down(1, {250, 50});
  EXPECT_EQ(r.outcome, engine::PressOutcome::NotInteractable);
  EXPECT_EQ(pointer.held(1), nullptr);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(UiPointerTest, SliderFollowsTheDragInItsDirection) {
  auto& pedal = Get<engine::Slider>("Hud/Pedal");
  // The pedal is 400 pixels high and fills from the bottom: (400 - 300) / 400 is 0.25, and y = 40
  // gives 0.9.
  pointer.Down(1, {450, 300});  // a quarter up from the bottom
  EXPECT_NEAR(pedal.value(), 0.25f, 0.01f);
  pointer.Move(1, {450, 40});
  EXPECT_NEAR(pedal.value(), 0.9f, 0.01f);
  // y = -100 would work out at 1.25, so the value stops at 1. The pointer keeps its hold although
  // it is far outside the slider.
  pointer.Move(1, {900, -100});  // dragged off the slider: clamped at the end
  EXPECT_FLOAT_EQ(pedal.value(), 1);
  pointer.Up(1, {900, -100});
  pointer.Move(1, {450, 300});  // no longer held
  EXPECT_FLOAT_EQ(pedal.value(), 1);
}

}  // namespace
