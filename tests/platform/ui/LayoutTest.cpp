// Rect layout inside a parent, canvas scaling, and resolving rects through a
// UI hierarchy on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using engine::Canvas;
using engine::CanvasScaleMode;
using engine::Rect;
using engine::RectLayout;
using engine::RectTransform;
using engine::UiBuilder;
using engine::Vec2;

// Checks rectangle layout from pure arithmetic up to a live scene. The first tests place a
// RectLayout inside a hand-written parent and probe which points a Rect holds; the next feed
// screen sizes to a Canvas and compare the resulting scale. The last ones build a small HUD, where
// the scale from the canvas and the layouts of the ancestors combine into screen pixels. Positions
// grow rightward and downward, and comparisons go through a helper with a tolerance of a
// thousandth of a pixel, because the scales are often fractions such as 2/3.
void ExpectRect(const Rect& want, const Rect& got) {
  constexpr float kTol = 1e-3f;  // pixels
  EXPECT_NEAR(want.x, got.x, kTol);
  EXPECT_NEAR(want.y, got.y, kTol);
  EXPECT_NEAR(want.width, got.width, kTol);
  EXPECT_NEAR(want.height, got.height, kTol);
}

// All five arguments are Vec2, so the compiler cannot catch a swapped pair; keep the order of
// anchors, pivot, position and size.
RectLayout Custom(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  RectLayout l;
  l.anchorMin = anchorMin;
  l.anchorMax = anchorMax;
  l.pivot = pivot;
  l.anchoredPosition = pos;
  l.sizeDelta = size;
  return l;
}

// The layout is written in canvas units, while the expected rect is in the units of the parent,
// with scale converting between them.
struct PlaceCase {
  const char* what;
  RectLayout layout;
  float scale;  // parent units per canvas unit
  Rect expected;
};

TEST(RectLayout, PlacesInsideParent) {
  // Deliberately not at the origin, so a missing parent offset shows.
  const Rect parent{100, 50, 800, 600};
  // Offsets, margins and sizes are scaled but the parent is not. In the offset and scaled case the
  // size is 200x100 · 0.5 = 100x50, and the centre is 100 + 400 + 40 · 0.5 = 520 across and 50 +
  // 300 - 20 · 0.5 = 340 down, so the corner lands at 470, 315. With stretched anchors the size is
  // added to the anchor span: 800 - 100 = 700 wide in the last case.
  const std::vector<PlaceCase> cases = {
      {"centred, fixed size", RectLayout::Centered({200, 100}), 1, {400, 300, 200, 100}},
      {"centred, offset and scaled", RectLayout::Centered({200, 100}, {40, -20}), 0.5f, {470, 315, 100, 50}},
      {"stretched with margins", RectLayout::Stretch(10, 20, 30, 40), 1, {110, 70, 760, 540}},
      {"margins scale with the canvas", RectLayout::Stretch(10, 20, 30, 40), 2, {120, 90, 720, 480}},
      {"pinned to the top-left corner", RectLayout::Pinned({0, 0}, {50, 60}, {5, 7}), 1, {105, 57, 50, 60}},
      {"pinned to the bottom-right corner", RectLayout::Pinned({1, 1}, {50, 60}, {-5, -7}), 1, {845, 583, 50, 60}},
      {"pivot at bottom-left, anchors centred", Custom({.5f, .5f}, {.5f, .5f}, {0, 1}, {}, {100, 40}), 1,
       {500, 310, 100, 40}},
      {"band stretched across the top", Custom({0, 0}, {1, 0}, {.5f, 0}, {}, {0, 80}), 1, {100, 50, 800, 80}},
      {"anchors at a quarter and three quarters", Custom({.25f, .25f}, {.75f, .75f}, {.5f, .5f}, {}, {}), 1,
       {300, 200, 400, 300}},
      {"stretched pivot shifts the anchored offset",
       Custom({0, 0}, {1, 1}, {0, 0}, {10, 10}, {-100, -100}), 1, {110, 60, 700, 500}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRect(c.expected, c.layout.Place(parent, c.scale));
  }
}

TEST(RectContains, EdgesBelongToOneRectOnly) {
  // The two rects share the edge at x = 100. A rect includes its left edge and excludes its right
  // one, so a point on the seam hits exactly one of them.
  const Rect left{0, 0, 100, 50}, right{100, 0, 100, 50};
  EXPECT_TRUE(left.Contains({0, 0}));
  EXPECT_FALSE(left.Contains({100, 10}));
  EXPECT_TRUE(right.Contains({100, 10}));
  EXPECT_FALSE((Rect{0, 0, -10, 10}).Contains({-5, 5}));  // inside out holds nothing
  EXPECT_FALSE(left.Contains({std::nanf(""), 10}));
}

struct ScaleCase {
  const char* what;
  int width, height;  // screen pixels
  CanvasScaleMode mode;
  float match;
  float expected;  // pixels per canvas unit
};

TEST(CanvasScale, FollowsScreenAgainstReference) {
  // Width and height ratios against a 1920x1080 reference, about 0.667 and 0.948. Their geometric
  // mean, about 0.795, is what a match of 0.5 must give.
  const float wide = 1280.f / 1920.f, tall = 1024.f / 1080.f;
  const std::vector<ScaleCase> cases = {
      {"same aspect, matching width", 1280, 720, CanvasScaleMode::ScaleWithScreenSize, 0, 2.f / 3.f},
      {"same aspect, matching height", 1280, 720, CanvasScaleMode::ScaleWithScreenSize, 1, 2.f / 3.f},
      {"4K doubles", 3840, 2160, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 2},
      {"5:4 screen, matching width", 1280, 1024, CanvasScaleMode::ScaleWithScreenSize, 0, wide},
      {"5:4 screen, matching height", 1280, 1024, CanvasScaleMode::ScaleWithScreenSize, 1, tall},
      {"5:4 screen, halfway is the geometric mean", 1280, 1024, CanvasScaleMode::ScaleWithScreenSize, 0.5f,
       std::sqrt(wide * tall)},
      {"minimised window keeps a finite scale", 0, 0, CanvasScaleMode::ScaleWithScreenSize, 0, 1},
      {"constant pixel size ignores the screen", 3840, 2160, CanvasScaleMode::ConstantPixelSize, 0, 1.5f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.setScaleMode(c.mode);
    canvas.setMatchWidthOrHeight(c.match);
    // Set for every case, so the screen-scaled cases also show that this factor is ignored outside
    // ConstantPixelSize.
    canvas.setScaleFactor(1.5f);
    EXPECT_NEAR(c.expected, canvas.ScaleFor({c.width, c.height}), 1e-5f);
  }
}

TEST(CanvasScale, CanvasSizeAtReferenceAspectIsTheReference) {
  Canvas canvas;
  // The screen is divided by its scale of 2/3: 1280 / (2/3) = 1920 and 720 / (2/3) = 1080.
  Vec2 size = canvas.CanvasSize({1280, 720});
  EXPECT_NEAR(1920, size.x, 1e-2f);
  EXPECT_NEAR(1080, size.y, 1e-2f);
}

TEST(CanvasScale, SettingsStayUsable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Canvas canvas;
  // Zero and NaN would both break the division by the reference, so each component falls back to
  // 1. A NaN match becomes 0, and a match above the range is held at 1.
  canvas.setReferenceResolution({0, nan});
  canvas.setMatchWidthOrHeight(nan);
  EXPECT_EQ((Vec2{1, 1}), canvas.referenceResolution());
  EXPECT_EQ(0, canvas.matchWidthOrHeight());
  canvas.setMatchWidthOrHeight(3);
  EXPECT_EQ(1, canvas.matchWidthOrHeight());
  canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
  canvas.setScaleFactor(-2);
  // Only the sign is checked: a negative factor must not produce a scale that flips or collapses
  // the layout.
  EXPECT_GT(canvas.ScaleFor({1280, 720}), 0);
}

TEST(RectTransformAnchors, ClampedToTheParent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each anchor component is clamped to 0..1 on its own and NaN becomes 0. The pair is not
  // reordered, so here the maximum y of 0 stays below the minimum y of 0.5.
  RectTransform rt(Custom({-1, .5f}, {2, nan}, {-1, 2}, {}, {}));
  EXPECT_EQ((Vec2{0, .5f}), rt.anchorMin());
  EXPECT_EQ((Vec2{1, 0}), rt.anchorMax());
  EXPECT_EQ((Vec2{-1, 2}), rt.pivot());  // a pivot outside the rect is legitimate
  rt.setAnchorMax({1.5f, -3});
  EXPECT_EQ((Vec2{1, 0}), rt.anchorMax());
}

// Canvas "Hud" with a centred panel of 960x540 canvas units, a 60x60 close
// box pinned 12 units inside its top-right corner, and a child of the close
// box without a RectTransform of its own.
void BuildHud(engine::Scene& s) {
  engine::GameObject& hud = UiBuilder::CreateCanvas(s, "Hud");
  engine::GameObject& panel = UiBuilder::CreateChild(hud, "Panel", RectLayout::Centered({960, 540}));
  engine::GameObject& close = UiBuilder::CreateChild(panel, "Close", RectLayout::Pinned({1, 0}, {60, 60}, {-12, 12}));
  close.CreateChild("Glyph");
}

// Gives the scene tests a suite name of their own on top of the shared fixture.
class RectTransformInScene : public ui_test::UiTest {};

TEST_F(RectTransformInScene, ResolvesThroughTheHierarchyOnTheProvidedScreen) {
  Build(BuildHud);
  struct Case {
    const char* what;
    engine::UiScreen screen;
    Rect panel, close;
  };
  // At 1280x720 the scale is 2/3, so the panel is 640x360 and its right edge is at 320 + 640 =
  // 960. The close box is 60 · 2/3 = 40 wide with a gap of 12 · 2/3 = 8, which puts its left edge
  // at 960 - 8 - 40 = 912.
  const std::vector<Case> cases = {
      {"1280x720 shrinks the 1080p layout to two thirds", {1280, 720}, {320, 180, 640, 360}, {912, 188, 40, 40}},
      {"at the reference resolution canvas units are pixels", {1920, 1080}, {480, 270, 960, 540},
       {1368, 282, 60, 60}},
      {"a taller screen keeps the width match and centres vertically", {1280, 1024}, {320, 332, 640, 360},
       {912, 340, 40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine was given a pointer to this member, so assigning it changes the screen for the
    // running scene without a rebuild or another frame.
    screen = c.screen;
    ExpectRect(c.panel, Get<RectTransform>("Hud/Panel").ScreenRect());
    ExpectRect(c.close, Get<RectTransform>("Hud/Panel/Close").ScreenRect());
    // The glyph has no RectTransform, so it must resolve to the rect of its parent.
    ExpectRect(c.close, RectTransform::ScreenRectOf(Obj("Hud/Panel/Close/Glyph"), screen));
    ExpectRect({0, 0, static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)},
               Get<RectTransform>("Hud").ScreenRect());
  }
}

// Uses SceneFixture directly, because the UiTest constructor would register a screen.
TEST(RectTransformScreen, DefaultsTo1280x720WithoutAScreenService) {
  testing_support::SceneFixture f;
  f.StartScene(BuildHud);
  engine::GameObject* panel = f.engine.FindPath("Hud/Panel");
  ASSERT_NE(nullptr, panel);
  ExpectRect({320, 180, 640, 360}, panel->GetComponent<RectTransform>()->ScreenRect());
}

}  // namespace
