/*
 * Checks how driving keys and controller buttons are rebound, labelled, stored as text and read
 * back. Tests start from the defaults or load from a store of their own in memory, so no choice
 * leaks between them. Loading lays the stored entries over the defaults, which is why a missing or
 * broken entry leaves its action usable. A key bound twice moves to the new action, while a
 * controller button trades places.
 */
#include "game/ui/DrivingBindings.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

using engine::GamepadButton;
using engine::Key;
using game::DriveAction;
using game::DrivingBindings;
using game::PadAction;

std::unique_ptr<engine::KeyValueStore> MemoryStore() { return engine::KeyValueStore::InMemory(); }

TEST(DrivingBindings, SavedChoicesReadBackAfterARestart) {
  auto store = MemoryStore();
  DrivingBindings b = DrivingBindings::Defaults();
  // Without a slot number the key goes into the first slot, so W stays as the alternative.
  b.BindKey(DriveAction::Throttle, Key::I);
  b.BindKey(DriveAction::Pause, Key::Q, 1);
  b.BindPad(PadAction::Boost, GamepadButton::RightShoulder);
  b.Save(*store);

  DrivingBindings again = DrivingBindings::Load(*store);
  EXPECT_EQ(again.keys(DriveAction::Throttle)[0], Key::I);
  EXPECT_EQ(again.keys(DriveAction::Throttle)[1], Key::W);
  EXPECT_EQ(again.keys(DriveAction::Pause)[1], Key::Q);
  EXPECT_EQ(again.pad(PadAction::Boost), GamepadButton::RightShoulder);
  EXPECT_EQ(store->GetString("Key.Throttle"), "i w");
  EXPECT_EQ(store->GetString("Pad.Boost"), "rightshoulder");
}

TEST(DrivingBindings, AKeyBelongsToOneActionOnly) {
  DrivingBindings b = DrivingBindings::Defaults();
  // D takes the first slot and A stays second, while steer right is left with its arrow key alone.
  b.BindKey(DriveAction::SteerLeft, Key::D);  // D was steer right's alternative
  EXPECT_EQ(b.Label(DriveAction::SteerLeft), "d / a");
  EXPECT_EQ(b.Label(DriveAction::SteerRight), "right");
  // Binding an action's only key elsewhere leaves it without one, shown as "-".
  b.BindKey(DriveAction::Boost, Key::R);
  EXPECT_EQ(b.Label(DriveAction::Repair), "-");

  engine::Keyboard k;
  k.SetHeld(Key::D, true);
  EXPECT_TRUE(b.wentDown(k, DriveAction::SteerLeft));
  EXPECT_FALSE(b.wentDown(k, DriveAction::SteerRight));
  // Ends the frame in which D went down: the key still counts as held but no longer as just
  // pressed.
  k.FrameEnd();
  EXPECT_TRUE(b.held(k, DriveAction::SteerLeft));
  EXPECT_FALSE(b.wentDown(k, DriveAction::SteerLeft));
  k.SetHeld(Key::D, false);
  EXPECT_TRUE(b.wentUp(k, DriveAction::SteerLeft));
}

TEST(DrivingBindings, AControllerButtonSwapsWithTheActionThatHadIt) {
  DrivingBindings b = DrivingBindings::Defaults();
  b.BindPad(PadAction::Handbrake, GamepadButton::B);  // B was boost
  EXPECT_EQ(b.pad(PadAction::Handbrake), GamepadButton::B);
  // Boost receives A, the button handbrake gave up, so neither action is left without one.
  EXPECT_EQ(b.pad(PadAction::Boost), GamepadButton::A);
}

TEST(DrivingBindings, BrokenStoredEntriesKeepTheDefaultsAndAreReported) {
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"Key.Throttle", "warp"},       // no such key
      {"Key.Throttle", "up f5"},      // the designer's reload is not a driving key
      {"Pad.Pause", "turbo"},         // no such button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    auto store = MemoryStore();
    store->SetString(c.key, c.value);
    // The dash stands for an empty second slot, so this entry is valid and must not add to the
    // log.
    store->SetString("Key.Brake", "j -");
    engine::Log log;
    DrivingBindings b = DrivingBindings::Load(*store, &log);
    // An entry is taken whole or not at all: "up f5" has a good first key, yet W is still there as
    // the second.
    EXPECT_EQ(b.Label(DriveAction::Throttle), "up / w");
    EXPECT_EQ(b.pad(PadAction::Pause), GamepadButton::Start);
    EXPECT_EQ(b.Label(DriveAction::Brake), "j");  // the good entry beside it is used
    ASSERT_EQ(log.end(), 1u);
    EXPECT_NE(log.at(0)->text.find(c.key), std::string::npos);
  }
}

TEST(DrivingBindings, ForgetPutsTheDefaultsBack) {
  auto store = MemoryStore();
  DrivingBindings b = DrivingBindings::Defaults();
  b.BindKey(DriveAction::Camera, Key::X);
  b.Save(*store);
  DrivingBindings::Forget(*store);
  EXPECT_EQ(DrivingBindings::Load(*store).Label(DriveAction::Camera), "c");
  EXPECT_EQ(DrivingBindings::Load(*store).Label(DriveAction::Throttle), "up / w");
}

}  // namespace
