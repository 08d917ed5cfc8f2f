// What the pointer hits, in which order canvases and their contents stack,
// and pressing controls the way the mouse and the automation runner do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiHitTester.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::Graphic;
using engine::Image;
using engine::PressOutcome;
using engine::RectLayout;
using engine::UiBuilder;
using engine::UiHitTester;
using engine::Vec2;
using namespace std::string_literals;

constexpr Vec2 kCentre{640, 360};  // of the 1280x720 test screen, pixels

// Turns a missed raycast into readable text, so a failed comparison prints "(nothing)" and does
// not dereference null.
std::string NameOf(const Graphic* g) { return g ? g->gameObject().name() : "(nothing)"; }

class HitTest : public ui_test::UiTest {
 protected:
  // Made without a screen size, so it uses the size the fixture provides at the time of each
  // query. It can be created before Build because it looks at the scene only when asked.
  UiHitTester hits{engine};
};

// Drawing goes parent first, then its children, then the next sibling: Badge comes after Icon
// although Icon is nested deeper. A raycast returns the last graphic in that order that contains
// the point and accepts the pointer.
TEST_F(HitTest, WithinACanvasLaterAndDeeperObjectsAreOnTop) {
  Build([](engine::Scene& s) {
    GameObject& ui = UiBuilder::CreateCanvas(s, "Ui");
    Image& panel = UiBuilder::AddImage(ui, "Panel", RectLayout::Stretch());
    UiBuilder::AddImage(panel.gameObject(), "Icon", RectLayout::Centered({200, 200}));
    UiBuilder::AddImage(ui, "Badge", RectLayout::Centered({100, 100}));
  });
  std::vector<std::string> order;
  for (Graphic* g : hits.GraphicsInDrawOrder()) order.push_back(NameOf(g));
  EXPECT_EQ((std::vector<std::string>{"Panel", "Icon", "Badge"}), order);

  // Peel the stack at the centre one way at a time.
  EXPECT_EQ("Badge", NameOf(hits.Raycast(kCentre)));
  Get<Image>("Ui/Badge").setRaycastTarget(false);
  EXPECT_EQ("Icon", NameOf(hits.Raycast(kCentre)));
  Get<Image>("Ui/Panel/Icon").setEnabled(false);
  EXPECT_EQ("Panel", NameOf(hits.Raycast(kCentre)));
  EXPECT_EQ("Panel", NameOf(hits.Raycast({2, 2})));  // outside the smaller ones
  // Badge already ignores the pointer and Icon is disabled, so with Panel inactive nothing is left
  // to hit. The canvas object itself does not catch the pointer.
  Obj("Ui/Panel").SetActive(false);
  EXPECT_EQ(nullptr, hits.Raycast(kCentre));
}

TEST_F(HitTest, HigherSortingOrderWinsAndTiesGoToTheLaterCanvas) {
  Build([](engine::Scene& s) {
    for (const char* name : {"A", "B"}) {
      GameObject& c = UiBuilder::CreateCanvas(s, name);
      UiBuilder::AddButton(c, "Go", RectLayout::Centered({400, 200}), name);
    }
  });
  struct Case {
    int a, b;
    const char* top;
  };
  // Orders are compared as signed numbers, so -1 beats -2. Equal orders, zero or not, go to B
  // because it was created after A.
  const std::vector<Case> cases = {{1, 0, "A"}, {0, 1, "B"}, {0, 0, "B"}, {3, 3, "B"}, {-1, -2, "A"}, {10, -10, "A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    Get<Canvas>("A").setSortingOrder(c.a);
    Get<Canvas>("B").setSortingOrder(c.b);
    Graphic* hit = hits.Raycast(kCentre);
    ASSERT_NE(nullptr, hit);
    // The hit is on the button object itself and not on its label, so one step up is the canvas
    // that won.
    EXPECT_EQ(c.top, hit->gameObject().parent()->name());
    // The s suffix makes this a comparison of text; two plain char pointers would be compared by
    // address.
    std::string bottom = c.top == "A"s ? "B" : "A";
    EXPECT_EQ(PressOutcome::Covered, hits.Press(Obj(bottom + "/Go")).outcome);
  }
}

// At equal sorting order the kept Overlay is on top. Disabling its canvas uncovers Back, and
// enabling it again would restore Fade, but raising Scene to order 1 puts Back in front: the
// sorting order counts before the place in the visiting order.
TEST_F(HitTest, SurvivingCanvasesCountAndSwitchedOffCanvasesHide) {
  Build([](engine::Scene& s) {
    UiBuilder::AddImage(UiBuilder::CreateCanvas(s, "Scene"), "Back", RectLayout::Stretch());
    UiBuilder::AddImage(UiBuilder::CreateCanvas(s, "Overlay"), "Fade", RectLayout::Stretch());
  });
  engine.DontDestroyOnLoad(Obj("Overlay"));
  EXPECT_EQ("Fade", NameOf(hits.Raycast(kCentre)));  // same order, visited after the scene
  Get<Canvas>("Overlay").setEnabled(false);
  EXPECT_EQ("Back", NameOf(hits.Raycast(kCentre)));
  Get<Canvas>("Overlay").setEnabled(true);
  Get<Canvas>("Scene").setSortingOrder(1);
  EXPECT_EQ("Back", NameOf(hits.Raycast(kCentre)));
}

TEST_F(HitTest, AKeptTesterFollowsTheProvidedScreen) {
  Build([](engine::Scene& s) { UiBuilder::AddImage(UiBuilder::CreateCanvas(s, "Ui"), "Back", RectLayout::Stretch()); });
  const Vec2 farCorner{1500, 900};  // pixels
  EXPECT_EQ(nullptr, hits.Raycast(farCorner));  // off the 1280x720 screen
  // The same tester must now see the new size. The point (1500, 900) lies outside 1280x720 but
  // inside 1920x1080, so a size cached at the first raycast would still give nothing.
  screen = {1920, 1080};                        // the window grew
  EXPECT_EQ("Back", NameOf(hits.Raycast(farCorner)));
  EXPECT_EQ(nullptr, UiHitTester(engine, {1280, 720}).Raycast(farCorner));  // a fixed screen stays fixed
}

// The nested canvas takes its place among its parent's children, so its order of -100 does not
// push Pip behind Back. The outer canvas's order of 5 keeps both above Floor, although Other is
// created later.
TEST_F(HitTest, ANestedCanvasDrawsWithinItsParentAndHidesWhenOff) {
  Build([](engine::Scene& s) {
    GameObject& outer = UiBuilder::CreateCanvas(s, "Outer", 5);
    UiBuilder::AddImage(outer, "Back", RectLayout::Stretch());
    GameObject& inner = UiBuilder::CreateChild(outer, "Inner", RectLayout::Stretch());
    Canvas& c = inner.AddComponent<Canvas>();
    c.setSortingOrder(-100);  // only root canvases are sorted
    c.setReferenceResolution({1280, 720});
    UiBuilder::AddImage(inner, "Pip", RectLayout::Centered({100, 100}));
    UiBuilder::AddImage(UiBuilder::CreateCanvas(s, "Other"), "Floor", RectLayout::Stretch());
  });
  EXPECT_EQ("Pip", NameOf(hits.Raycast(kCentre)));
  // The inner canvas sets the scale below it: one unit per pixel here.
  EXPECT_EQ((engine::Rect{590, 310, 100, 100}), Get<Image>("Outer/Inner/Pip").ScreenRect(screen));
  Get<Canvas>("Outer/Inner").setEnabled(false);
  EXPECT_EQ("Back", NameOf(hits.Raycast(kCentre)));
}

// Menu at 1280x720: a column of buttons on a 1920x1080 canvas, each bound
// to record its own name when clicked.
class MenuPress : public HitTest {
 protected:
  // Canvas units shrink by 2/3 on this screen and y grows downwards, so Play's offset of (0, -300)
  // puts its centre at (640, 160) and its 400x100 units cover about 267x67 pixels. Away's offset
  // of 2000 lands near x = 1973, off the screen. The bindings and the switched-off states are
  // applied after Build, once the objects can be found by path.
  void SetUp() override {
    Build([](engine::Scene& s) {
      s.CreateObject("Logic").AddComponent<ui_test::Recorder>();
      GameObject& menu = UiBuilder::CreateCanvas(s, "Menu");
      auto button = [&](const char* name, Vec2 at) {
        UiBuilder::AddButton(menu, name, RectLayout::Centered({400, 100}, at), name);
      };
      button("Play", {0, -300});
      button("Quit", {0, 300});
      button("Locked", {-600, -300});
      button("Hidden", {600, -300});
      button("Switched", {600, 300});
      button("Under", {0, 0});
      button("Ghost", {-600, 300});
      button("Away", {2000, 0});
      UiBuilder::AddImage(menu, "Popup", RectLayout::Centered({600, 300}));  // over Under
      UiBuilder::AddText(menu, "Title", RectLayout::Centered({800, 100}, {0, -450}), "CURB");
      // Stretched over the whole button, so the pointer meets the icon first. Pressing Quit must
      // still work, which means a hit on a child counts for the control above it.
      UiBuilder::AddImage(*menu.FindChild("Quit"), "Icon", RectLayout::Stretch());
    });
    for (const char* name : {"Play", "Quit", "Locked", "Hidden", "Switched", "Under", "Ghost", "Away"})
      Get<Button>("Menu/"s + name).onClick.Bind(&Get<ui_test::Recorder>("Logic"), "Say", name);
    Get<Button>("Menu/Locked").setInteractable(false);
    Obj("Menu/Hidden").SetActive(false);
    Get<Button>("Menu/Switched").setEnabled(false);
    Get<Image>("Menu/Ghost").setRaycastTarget(false);
  }
  std::vector<std::string>& calls() { return Get<ui_test::Recorder>("Logic").calls; }
};

// Press aims at the centre of the given object and reports why it could not get through. The
// messages are matched as substrings, so a case may give only the telling part.
TEST_F(MenuPress, PressSucceedsOnlyWhenAPointerWouldReachTheControl) {
  struct Case {
    const char* path;
    PressOutcome outcome;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Menu/Play", PressOutcome::Pressed, "pressed the Button on 'Menu/Play'"},
      {"Menu/Quit", PressOutcome::Pressed, "pressed"},  // its own icon takes the pointer
      {"Menu/Locked", PressOutcome::NotInteractable, "the Button on 'Menu/Locked' is not interactable"},
      {"Menu/Hidden", PressOutcome::Inactive, "'Menu/Hidden' is inactive in the hierarchy"},
      {"Menu/Switched", PressOutcome::Inactive, "the Button on 'Menu/Switched' is disabled"},
      {"Menu/Under", PressOutcome::Covered, "'Menu/Under' is covered at (640, 360) by 'Menu/Popup'"},
      {"Menu/Ghost", PressOutcome::NothingHit, "the centre of 'Menu/Ghost'"},
      {"Menu/Away", PressOutcome::NothingHit, "the centre of 'Menu/Away'"},
      {"Menu/Title", PressOutcome::NotAControl, "'Menu/Title' has no Button or Toggle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::PressResult r = hits.Press(Obj(c.path));
    EXPECT_EQ(c.outcome, r.outcome) << r.message;
    EXPECT_EQ(c.outcome == PressOutcome::Pressed, r.pressed());
    EXPECT_NE(std::string::npos, r.message.find(c.message)) << r.message;
  }
  // Only the two successful presses reached the Recorder, so a refused press has no side effect on
  // the control.
  EXPECT_EQ((std::vector<std::string>{"Say Play", "Say Quit"}), calls());
}

TEST_F(MenuPress, PressAtGoesToWhateverIsOnTop) {
  struct Case {
    Vec2 at;
    PressOutcome outcome;
  };
  // Play covers roughly x 507 to 773 and y 127 to 193, so (510, 190) is just inside its lower left
  // corner. The Title text takes the pointer as the popup does, which gives NotAControl, while the
  // empty screen corner gives NothingHit.
  const std::vector<Case> cases = {
      {{640, 160}, PressOutcome::Pressed},          // Play's centre
      {{640 - 130, 160 + 30}, PressOutcome::Pressed},  // inside Play, off centre
      {kCentre, PressOutcome::NotAControl},         // the popup over Under
      {{240, 160}, PressOutcome::NotInteractable},  // Locked
      {{640, 60}, PressOutcome::NotAControl},       // Title text
      {{5, 715}, PressOutcome::NothingHit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(c.outcome, hits.PressAt(c.at).outcome);
  }
  EXPECT_EQ((std::vector<std::string>{"Say Play", "Say Play"}), calls());
}

// A toggle flips on each press, whether aimed at by object or by pixel, so two presses bring it
// back to off. A slider responds to PressAt because its value depends on where along the track the
// pointer lands.
TEST_F(HitTest, PressingTogglesAndSliders) {
  Build([](engine::Scene& s) {
    GameObject& opts = UiBuilder::CreateCanvas(s, "Options");
    UiBuilder::AddToggle(opts, "Ghost", RectLayout::Centered({300, 60}, {0, -200}), "GHOST");
    UiBuilder::AddSlider(opts, "Volume", RectLayout::Centered({900, 60}), 0, 10, 5);  // 600 px wide
  });
  auto& ghost = Get<engine::Toggle>("Options/Ghost");
  auto& volume = Get<engine::Slider>("Options/Volume");
  EXPECT_TRUE(hits.Press(Obj("Options/Ghost")).pressed());
  EXPECT_TRUE(ghost.isOn());
  EXPECT_TRUE(hits.PressAt(Get<engine::RectTransform>("Options/Ghost").ScreenRect().center()).pressed());
  EXPECT_FALSE(ghost.isOn());

  // The track runs from x = 340 to 940 px.
  EXPECT_TRUE(hits.PressAt({340 + 150, 360}).pressed());
  EXPECT_FLOAT_EQ(2.5f, volume.value());
  EXPECT_EQ(PressOutcome::NotAControl, hits.Press(Obj("Options/Volume")).outcome);  // nothing to click
}

}  // namespace
