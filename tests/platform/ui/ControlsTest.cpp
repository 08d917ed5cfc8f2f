// Controls: image fill, button bindings and listeners, slider and toggle
// values and their change events.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::OpArg;
using engine::RectLayout;
using engine::Slider;
using engine::Toggle;
using engine::UiBuilder;
using namespace std::string_literals;
using Calls = std::vector<std::string>;

// NaN compares unequal even to itself, so EXPECT_EQ could never pass with it as the expected
// value. The tables below put it in the input column only and expect an ordinary number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Out-of-range input is pulled to the nearer end of 0 to 1, infinity included, and NaN is stored
// as 0 so that it never reaches later fill arithmetic. A slider treats NaN differently: it keeps
// its old value. Each case uses a fresh Image outside any scene, so nothing carries over from the
// case before.
TEST(ImageFill, ClampedOnSet) {
  struct Case {
    float given, stored;
  };
  const std::vector<Case> cases = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {kNaN, 0}, {kInf, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Image img;
    img.setFillAmount(c.given);
    EXPECT_EQ(c.stored, img.fillAmount());
  }
}

// A running scene with a canvas "Ui" and a Recorder on "Logic"; each test
// adds the controls it needs.
class Controls : public ui_test::UiTest {
 protected:
  void SetUp() override {
    Build([](engine::Scene& s) {
      UiBuilder::CreateCanvas(s, "Ui");
      s.CreateObject("Logic").AddComponent<ui_test::Recorder>();
    });
  }
  ui_test::Recorder& rec() { return Get<ui_test::Recorder>("Logic"); }
  GameObject& ui() { return Obj("Ui"); }
  // The button is a direct child of the canvas. With the default name its path is 'Ui/Go', which
  // the expected log lines below spell out, so changing the default breaks those checks.
  Button& NewButton(std::string name = "Go") {
    return UiBuilder::AddButton(ui(), std::move(name), RectLayout::Centered({300, 100}), "GO");
  }
};

// An argument is converted to the operation's parameter type when it is bound, not when the button
// is clicked, so a mismatch shows up as a false return and a log line at setup.
TEST_F(Controls, ButtonBindingsPassTheirArgumentOrAreRejectedAtBindTime) {
  struct Case {
    const char* op;
    std::optional<OpArg> arg;
    const char* call;   // what the click records; null when binding must fail
    const char* error;  // part of the error line when it fails
  };
  // Conversion works both ways where it makes sense: the text "7" becomes the int 7, and the int 5
  // becomes the text "5". Say without an argument gets empty text, hence the trailing space in
  // "Say ", while Count without one is refused because there is no int to pass. A float is not
  // accepted as a bool.
  const std::vector<Case> cases = {
      {"Ping", std::nullopt, "Ping", nullptr},
      {"Count", 3, "Count 3", nullptr},
      {"Count", "7"s, "Count 7", nullptr},
      {"Say", 5, "Say 5", nullptr},
      {"Say", std::nullopt, "Say ", nullptr},
      {"Level", 2, "Level 2", nullptr},
      {"Flag", "true"s, "Flag true", nullptr},
      {"Lod", std::nullopt, nullptr, "Recorder.Lod: Recorder has no such operation"},
      {"Count", "seven"s, nullptr, "Recorder.Count: it takes int and the argument 'seven' does not convert"},
      {"Count", std::nullopt, nullptr, "Recorder.Count: it takes int and the event passes none"},
      {"Flag", 1.5f, nullptr, "Recorder.Flag: it takes bool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + (c.arg ? " " + engine::ArgToString(*c.arg) : ""));
    Button& b = NewButton();
    rec().calls.clear();
    // Marks the current end of the log so that the check below sees only this case's lines.
    // Without it, an error logged by an earlier rejected case could satisfy a later one.
    uint64_t since = LogEnd();
    bool bound = c.arg ? b.onClick.Bind(&rec(), c.op, *c.arg) : b.onClick.Bind(&rec(), c.op);
    EXPECT_EQ(c.call != nullptr, bound);
    // A rejected binding leaves no entry behind, so the click that follows still succeeds and
    // simply has nothing to run.
    EXPECT_EQ(bound ? 1u : 0u, b.onClick.bindingCount());
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(c.call ? Calls{c.call} : Calls{}, rec().calls);
    if (c.error) EXPECT_TRUE(LoggedErrorSince(since, "Button 'Ui/Go' onClick: cannot bind "s + c.error));
    else EXPECT_FALSE(LoggedErrorSince(since, ""));
    // Destroyed at once, not left for later, so the next case's button is the only 'Ui/Go' under
    // the canvas.
    engine.DestroyImmediate(&b.gameObject());
  }
}

// A null target is refused when binding, with a log line, and is not kept to fail at click time.
TEST_F(Controls, BindingToAMissingTargetIsAnError) {
  Button& b = NewButton();
  uint64_t since = LogEnd();
  EXPECT_FALSE(b.onClick.Bind(nullptr, "Ping"));
  EXPECT_TRUE(LoggedErrorSince(since, "the target is missing"));
}

// Bindings and listeners share one ordered list: the listener added between two bindings runs
// between them. The second click repeats the whole sequence, so running the list does not use it
// up.
TEST_F(Controls, ClickRunsBindingsAndListenersInTheOrderAdded) {
  Button& b = NewButton();
  b.onClick.Bind(&rec(), "Ping");
  b.onClick.AddListener([&] { rec().calls.push_back("listener"); });
  b.onClick.Bind(&rec(), "Count", 2);
  EXPECT_TRUE(b.Click());
  EXPECT_TRUE(b.Click());
  EXPECT_EQ((Calls{"Ping", "listener", "Count 2", "Ping", "listener", "Count 2"}), rec().calls);
}

// All cases share one button. Each switches one condition off, expects a refused click that
// records nothing, then switches it back on and expects the click to work again, so a condition
// left off would also fail the cases after it.
TEST_F(Controls, ClickDoesNothingUnlessTheButtonIsUsable) {
  struct Case {
    const char* what;
    std::function<void(Button&, bool usable)> set;
  };
  const std::vector<Case> cases = {
      {"not interactable", [](Button& b, bool on) { b.setInteractable(on); }},
      {"button disabled", [](Button& b, bool on) { b.setEnabled(on); }},
      {"object inactive", [](Button& b, bool on) { b.gameObject().SetActive(on); }},
      {"canvas inactive", [](Button& b, bool on) { b.gameObject().parent()->SetActive(on); }},
  };
  Button& b = NewButton();
  b.onClick.Bind(&rec(), "Ping");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec().calls.clear();
    c.set(b, false);
    EXPECT_FALSE(b.Click());
    EXPECT_TRUE(rec().calls.empty());
    c.set(b, true);
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(Calls{"Ping"}, rec().calls);
  }
}

// The reference to the destroyed Recorder dangles after DestroyImmediate and must not be used
// again. The event has to notice by itself that the target is gone, skip that entry and still run
// the later ones.
TEST_F(Controls, DestroyedTargetsAreSkipped) {
  Button& b = NewButton();
  GameObject& other = scene().CreateObject("Other");
  auto& gone = other.AddComponent<ui_test::Recorder>();
  b.onClick.Bind(&gone, "Ping");
  b.onClick.Bind(&rec(), "Count", 1);
  engine.DestroyImmediate(&other);
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(Calls{"Count 1"}, rec().calls);
}

TEST_F(Controls, ListenersMayChangeTheListWhileItRuns) {
  Button& b = NewButton();
  // Declared before the first listener because that lambda captures it by reference. The real id
  // is filled in when the second listener is added, which is before any click reads it.
  engine::UiEvent::ListenerId second = 0;
  b.onClick.AddListener([&] {
    rec().calls.push_back("first");
    b.onClick.RemoveListener(second);
    b.onClick.AddListener([&] { rec().calls.push_back("added"); });
  });
  second = b.onClick.AddListener([&] { rec().calls.push_back("second"); });
  // The first listener removes the second before its turn and appends a new one, which is not run
  // in this pass. On the next click the removal finds an id that is already gone, which does no
  // harm, and yet another "added" is appended to wait for a third click.
  b.Click();
  EXPECT_EQ(Calls{"first"}, rec().calls);  // removed one not called, added one waits
  rec().calls.clear();
  b.Click();
  EXPECT_EQ((Calls{"first", "added"}), rec().calls);
}

// Once the first listener has destroyed the button, the Ping binding after it must not run, yet
// the click still counts as done. From then on b dangles, so the final check looks the button up
// by path.
TEST_F(Controls, AListenerMayDestroyTheButton) {
  Button& b = NewButton();
  b.onClick.AddListener([&] { engine.DestroyImmediate(&b.gameObject()); });
  b.onClick.Bind(&rec(), "Ping");
  EXPECT_TRUE(b.Click());  // under ASan this is a use-after-free check as well
  EXPECT_TRUE(rec().calls.empty());
  EXPECT_EQ(nullptr, engine.FindPath("Ui/Go"));
}

// The inner click returns false and logs an error, which prevents endless recursion, while the
// outer click finishes normally. The last click runs the listener again and adds a second false to
// inner, so inner has to be checked before it.
TEST_F(Controls, AButtonCannotClickItselfFromItsOwnClick) {
  Button& b = NewButton();
  std::vector<bool> inner;
  b.onClick.AddListener([&] { inner.push_back(b.Click()); });
  uint64_t since = LogEnd();
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(std::vector<bool>{false}, inner);
  EXPECT_TRUE(LoggedErrorSince(since, "Button 'Ui/Go' onClick fired again by its own listener"));
  EXPECT_TRUE(b.Click());  // and it is not stuck afterwards
}

class SliderValues : public Controls {
 protected:
  Slider& NewSlider(float min, float max, float value) {
    return UiBuilder::AddSlider(ui(), "Volume", RectLayout::Centered({600, 40}), min, max, value);
  }
};

// SetValue returns true exactly when the stored value changes, and the listener fires under the
// same condition, with the stored value and not the requested one: asking for 12 in a range of 0
// to 10 reports 10.
TEST_F(SliderValues, ClampsAndReportsEachChangeOnce) {
  struct Case {
    const char* what;
    float min, max;
    bool whole;
    float from, to;
    float stored;
    bool fires;
  };
  // What counts as a change is decided after clamping and rounding. From 10, a request for 99
  // clamps back to 10 and stays silent; with whole numbers, 3.2 from 3 rounds to 3 and is silent
  // too. A range given as 10 to 0 still limits 20 to 10.
  const std::vector<Case> cases = {
      {"inside the range", 0, 10, false, 0, 5, 5, true},
      {"same value again", 0, 10, false, 5, 5, 5, false},
      {"above the range", 0, 10, false, 5, 12, 10, true},
      {"below the range", 0, 10, false, 5, -3, 0, true},
      {"clamped to where it already is", 0, 10, false, 10, 99, 10, false},
      {"NaN is ignored", 0, 10, false, 5, kNaN, 5, false},
      {"infinity clamps", 0, 10, false, 5, kInf, 10, true},
      {"whole numbers round down", 0, 10, true, 0, 3.4f, 3, true},
      {"whole numbers round up", 0, 10, true, 0, 3.6f, 4, true},
      {"rounding back to the same step", 0, 10, true, 3, 3.2f, 3, false},
      {"a backwards range still bounds", 10, 0, false, 5, 20, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Slider& s = NewSlider(c.min, c.max, c.from);
    s.setWholeNumbers(c.whole);
    std::vector<float> fired;
    // Added after the range, start value and whole-number mode are set, so only the SetValue under
    // test can reach it.
    s.onValueChanged.AddListener([&](float v) { fired.push_back(v); });
    EXPECT_EQ(c.fires, s.SetValue(c.to));
    EXPECT_EQ(c.stored, s.value());
    EXPECT_EQ(c.fires ? std::vector<float>{c.stored} : std::vector<float>{}, fired);
    engine.DestroyImmediate(&s.gameObject());
  }
}

// A binding without an argument of its own receives the slider's float, converted to text for Say.
// One with a fixed argument ignores it, so Count gets 9 whatever the value. 0.25 is exact in
// binary, so comparing with EXPECT_EQ is fine.
TEST_F(SliderValues, BindingsGetTheNewValueUnlessGivenAFixedArgument) {
  Slider& s = NewSlider(0, 1, 0);
  Image& bar = UiBuilder::AddImage(ui(), "Bar", RectLayout::Centered({600, 20}));
  EXPECT_TRUE(s.onValueChanged.Bind(&bar, "SetFillAmount"));
  EXPECT_TRUE(s.onValueChanged.Bind(&rec(), "Level"));
  EXPECT_TRUE(s.onValueChanged.Bind(&rec(), "Say"));
  EXPECT_TRUE(s.onValueChanged.Bind(&rec(), "Count", 9));
  uint64_t since = LogEnd();
  EXPECT_FALSE(s.onValueChanged.Bind(&rec(), "Count"));  // a float cannot become an int
  EXPECT_TRUE(LoggedErrorSince(since, "Slider 'Ui/Volume' onValueChanged: cannot bind Recorder.Count"));
  s.SetValue(0.25f);
  EXPECT_EQ(0.25f, bar.fillAmount());
  EXPECT_EQ((Calls{"Level 0.25", "Say 0.25", "Count 9"}), rec().calls);
}

// The silent set to 7 reports nothing. Narrowing the range to 0..4 then pushes 7 down to 4 and
// reports it once. Widening to -10..10 keeps 4, and the NaN range leaves both ends as they were,
// so the normalized value is (4 + 10) / 20 = 0.7.
TEST_F(SliderValues, SilentAndRangeChanges) {
  Slider& s = NewSlider(0, 10, 5);
  std::vector<float> fired;
  s.onValueChanged.AddListener([&](float v) { fired.push_back(v); });
  s.SetValueWithoutNotify(7);
  EXPECT_EQ(7, s.value());
  EXPECT_TRUE(fired.empty());
  s.SetRange(0, 4);  // moves the value, which listeners must hear about
  EXPECT_EQ(4, s.value());
  s.SetRange(-10, 10);  // leaves it alone
  s.SetRange(kNaN, 3);  // ignored
  EXPECT_EQ(std::vector<float>{4}, fired);
  EXPECT_EQ(10, s.maxValue());
  EXPECT_FLOAT_EQ(0.7f, s.normalizedValue());
}

// Setting 2.6 fires once with 2.6. Inside the listener the nested SetValue(3.6) is refused and
// logged, then the silent set stores round(2.6) = 3, which remains the value after the outer call
// returns true.
TEST_F(SliderValues, OwnListenersMustSetWithoutNotifying) {
  Slider& s = NewSlider(0, 10, 0);
  std::vector<float> fired;
  s.onValueChanged.AddListener([&](float v) {
    fired.push_back(v);
    EXPECT_FALSE(s.SetValue(v + 1));    // would recurse
    s.SetValueWithoutNotify(std::round(v));  // snapping is fine
  });
  uint64_t since = LogEnd();
  EXPECT_TRUE(s.SetValue(2.6f));
  EXPECT_EQ(std::vector<float>{2.6f}, fired);
  EXPECT_EQ(3, s.value());
  EXPECT_TRUE(LoggedErrorSince(since, "Slider 'Ui/Volume' onValueChanged: SetValue from inside its own listeners"));
}

// The toggle starts off, so the two flips report true and then false. The silent set to on goes
// unreported, but it makes the later SetIsOn(false) a real change, which gives the third entry in
// fired.
TEST_F(Controls, ToggleFlipsAndReportsTheNewState) {
  Toggle& t = UiBuilder::AddToggle(ui(), "Ghost", RectLayout::Centered({300, 60}), "GHOST CAR");
  Button& b = NewButton("Race");
  std::vector<bool> fired;
  t.onValueChanged.AddListener([&](bool on) { fired.push_back(on); });
  ASSERT_TRUE(t.onValueChanged.Bind(&b, "SetInteractable"));
  EXPECT_TRUE(t.Flip());
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(b.interactable());
  EXPECT_TRUE(t.Flip());
  EXPECT_FALSE(b.interactable());  // the bound operation got the new state
  EXPECT_FALSE(t.SetIsOn(false));  // unchanged: no report
  t.SetIsOnWithoutNotify(true);
  t.setInteractable(false);
  EXPECT_FALSE(t.Flip());
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(t.SetIsOn(false));  // code may set it even when players cannot
  EXPECT_EQ((std::vector<bool>{true, false, false}), fired);
}

// Operations called by name convert their arguments as bindings do: the text "true" becomes a bool
// and the int 4 becomes the slider's float. Each Call returns a CallResult, so a caller can tell
// whether it went through.
TEST_F(Controls, ControlsPublishOperationsForScenesAndAutomation) {
  Toggle& t = UiBuilder::AddToggle(ui(), "Ghost", RectLayout::Centered({300, 60}), "GHOST CAR");
  Slider& s = UiBuilder::AddSlider(ui(), "Laps", RectLayout::Centered({600, 40}), 1, 10, 1);
  Button& b = NewButton();
  b.onClick.Bind(&rec(), "Ping");
  EXPECT_EQ(engine::CallResult::Ok, b.Call("Click"));
  EXPECT_EQ(engine::CallResult::Ok, t.Call("SetIsOn", "true"s));
  EXPECT_EQ(engine::CallResult::Ok, s.Call("SetValue", 4));
  EXPECT_EQ(engine::CallResult::Ok, s.Call("SetInteractable", false));
  EXPECT_EQ(Calls{"Ping"}, rec().calls);
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(4, s.value());
  EXPECT_FALSE(s.interactable());
}

}  // namespace
