// The painter draws into an off-screen framebuffer of a hidden SDL window's
// GL 3.3 core context; the tests read the pixels back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/GlApi.h"
#include "platform/render/UiPaintText.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Color;
using engine::RectLayout;
using engine::UiBuilder;

constexpr int kW = 256, kH = 160;  // pixels

// A hidden window, its context and a framebuffer of kW x kH to paint into.
class GlTarget {
 public:
  // A constructor cannot use gtest's ASSERT macros, so a failure is stored in error and returned
  // from early; SetUp checks it. Handles not reached by then keep their null or zero values, which
  // the destructor relies on.
  GlTarget() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    // One extra reference keeps the GL driver loaded after the window goes:
    // unloaded, its one-time allocations would show as leaks without names.
    SDL_GL_LoadLibrary(nullptr);
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("paint", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // If the window failed, context_ stays null, and the single check below covers both failures.
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = SDL_GetError();
      return;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    // Stays bound from here on. Clear and Read act on whichever framebuffer is bound, so code that
    // runs between them must leave this one in place.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error = "framebuffer incomplete";
  }
  // The order matters: GL names are deleted while their context still exists, and the context goes
  // before its window. The framebuffer and renderbuffer are created only after context_ is set, so
  // testing it is enough.
  ~GlTarget() {
    if (context_) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(1, &colour_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem and the GL library stay loaded (see the
    // constructor).
  }
  void Clear() {
    glViewport(0, 0, kW, kH);
    // Opaque black, so a channel value near 0 in a test means that nothing was painted there.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // RGBA of every pixel, rows from the top like UI space.
  std::vector<unsigned char> Read() const {
    std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 4);
    // Rows are 256 * 4 = 1024 bytes, a multiple of GL's default pack alignment of 4, so no padding
    // comes between them.
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<unsigned char> flipped(px.size());
    // GL returns the bottom row first. Output row 0 is therefore copied from row 159, and row 159
    // from row 0.
    for (int y = 0; y < kH; ++y)
      std::copy_n(&px[static_cast<size_t>(kH - 1 - y) * kW * 4], kW * 4, &flipped[static_cast<size_t>(y) * kW * 4]);
    return flipped;
  }
  // Empty means the target is ready to use.
  std::string error;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint fbo_ = 0, colour_ = 0;
};

struct Pixel {
  int r, g, b;
};
// Reads the flipped buffer without a bounds check: (62, 25) starts at byte (25 * 256 + 62) * 4 =
// 25848.
Pixel At(const std::vector<unsigned char>& px, int x, int y) {
  const unsigned char* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
  return {p[0], p[1], p[2]};
}

class UiPaintTest : public ::testing::Test, protected testing_support::SceneFixture {
 protected:
  // The context is checked before Init, which needs it. A failed ASSERT here skips the test body,
  // but gtest still runs TearDown, so Shutdown can be called without a completed Init.
  void SetUp() override {
    ASSERT_TRUE(gl.error.empty()) << "no GL 3.3 context: " << gl.error;
    std::string error;
    ASSERT_TRUE(painter.Init(error)) << error;
  }
  void TearDown() override { painter.Shutdown(); }

  // A canvas where one canvas unit is one pixel, so rects below are pixels.
  engine::GameObject& Canvas(engine::Scene& s) {
    engine::GameObject& c = UiBuilder::CreateCanvas(s, "Canvas");
    c.GetComponent<engine::Canvas>()->setScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    return c;
  }
  // Each call starts from a cleared picture, so nothing from an earlier paint can satisfy a check.
  std::vector<unsigned char> Paint() {
    gl.Clear();
    painter.Paint(kW, kH);
    return gl.Read();
  }

  // Declared before the painter, so the context is created first and destroyed last. The engine
  // comes from the base class and thus exists before both.
  GlTarget gl;
  engine::UiPainter painter{engine};
};

// Overload of the pixel reader that makes a layout instead: At(10, 10, 100, 30) spans x 10 to 110
// and y 10 to 40, measured from the top left.
RectLayout At(float x, float y, float w, float h) { return RectLayout::Pinned({0, 0}, {w, h}, {x, y}); }

TEST_F(UiPaintTest, FillTextAndButtonStates) {
  StartScene([&](engine::Scene& s) {
    engine::GameObject& c = Canvas(s);
    auto& bar = UiBuilder::AddImage(c, "Bar", At(10, 10, 100, 30));
    bar.setColor({1, 0, 0, 1});
    bar.setFillMethod(engine::FillMethod::Horizontal);
    // Half of 100 pixels fills x 10 to 60. The samples at 58 and 62 keep two pixels away from that
    // edge.
    bar.setFillAmount(0.5f);
    UiBuilder::AddText(c, "Hello", At(10, 60, 120, 40), "Hello", 32).setAlignment(engine::TextAlignment::MiddleLeft);
    // The empty label keeps text off the centre pixel sampled later.
    auto& on = UiBuilder::AddButton(c, "On", At(140, 10, 100, 30), "");
    on.gameObject().GetComponent<engine::Image>()->setColor({0, 1, 0, 1});
    auto& off = UiBuilder::AddButton(c, "Off", At(140, 60, 100, 30), "");
    off.gameObject().GetComponent<engine::Image>()->setColor({0, 1, 0, 1});
    // Both buttons have the same green image, so a difference in the picture comes from this
    // state.
    off.setInteractable(false);
  });
  Frames(1);
  auto px = Paint();

  // The filled half is red, the other half shows the background.
  for (int x : {12, 35, 58}) EXPECT_GT(At(px, x, 25).r, 240) << "x " << x;
  for (int x : {62, 85, 108}) EXPECT_LT(At(px, x, 25).r, 10) << "x " << x;
  EXPECT_LT(At(px, 5, 25).r, 10);  // nothing outside the rect

  int lit = 0, litOutside = 0;
  // Stops at x = 135, short of the buttons that begin at 140. The test on green also passes over
  // the red bar.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 135; ++x) {
      bool on = At(px, x, y).g > 128;
      bool inText = x >= 10 && x < 130 && y >= 60 && y < 100;
      if (on && inText) ++lit;
      // Starting below y = 45 leaves out the bar's rows, which end at 40.
      if (on && !inText && y > 45) ++litOutside;
    }
  EXPECT_GT(lit, 100) << "the text left too few pixels";
  EXPECT_EQ(litOutside, 0);

  // The centres of the two buttons: x = 140 + 50, and y = 10 + 15 and 60 + 15.
  Pixel usable = At(px, 190, 25), greyed = At(px, 190, 75);
  EXPECT_GT(usable.g, 240);
  EXPECT_LT(greyed.g, usable.g - 60) << "a button that cannot be used looks the same as one that can";
}

TEST_F(UiPaintTest, MarkupColoursAndRadialFill) {
  StartScene([&](engine::Scene& s) {
    engine::GameObject& c = Canvas(s);
    UiBuilder::AddText(c, "Red", At(0, 0, 120, 60), "<color=#FF0000>WW</color>", 48);
    auto& dial = UiBuilder::AddImage(c, "Dial", At(140, 10, 100, 100));
    dial.setFillMethod(engine::FillMethod::Radial360);
    dial.setFillAmount(0.25f);  // the quarter clockwise from the top: the top right
  });
  Frames(1);
  auto px = Paint();

  int red = 0, white = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      Pixel p = At(px, x, y);
      // Lost colour or visible markup would show up as white, which has high green and is counted
      // separately. Dim edge pixels of the glyphs fall into neither count.
      if (p.r > 128 && p.g < 40) ++red;
      if (p.g > 128) ++white;
    }
  EXPECT_GT(red, 100);
  EXPECT_EQ(white, 0) << "the markup itself was drawn, or the colour was lost";

  // The dial's centre is (190, 60); each sample lies 25 pixels from it on both axes, well inside
  // one quarter.
  EXPECT_GT(At(px, 215, 35).g, 240);  // top right quarter
  EXPECT_LT(At(px, 165, 35).g, 10);   // top left
  EXPECT_LT(At(px, 215, 85).g, 10);   // bottom right
  EXPECT_LT(At(px, 165, 85).g, 10);   // bottom left
}

TEST_F(UiPaintTest, DrawOrderAndHiddenCanvases) {
  StartScene([&](engine::Scene& s) {
    engine::GameObject& low = UiBuilder::CreateCanvas(s, "Low", 0);
    engine::GameObject& high = UiBuilder::CreateCanvas(s, "High", 5);
    for (auto* c : {&low, &high})
      c->GetComponent<engine::Canvas>()->setScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    // Built after the other, but sorted beneath it.
    UiBuilder::AddImage(high, "Top", At(20, 20, 40, 40)).setColor({0, 0, 1, 1});
    UiBuilder::AddImage(low, "Under", At(20, 20, 80, 40)).setColor({1, 0, 0, 1});
    // Sorted above the others and stretched over the whole canvas, so it would turn the picture
    // green if inactive canvases were drawn.
    engine::GameObject& hidden = UiBuilder::CreateCanvas(s, "Hidden", 9);
    UiBuilder::AddImage(hidden, "Cover", RectLayout::Stretch()).setColor({0, 1, 0, 1});
    hidden.SetActive(false);
  });
  Frames(1);
  auto px = Paint();
  // Both images cover x = 40, where the higher sort order must win. Only the red one, which spans
  // x 20 to 100, reaches x = 80.
  Pixel top = At(px, 40, 40), under = At(px, 80, 40);
  EXPECT_GT(top.b, 240);
  EXPECT_LT(top.r, 10);
  EXPECT_GT(under.r, 240);
  // Outside both images, so only the hidden canvas could put green here.
  EXPECT_LT(At(px, 150, 100).g, 10);
}

struct MarkupCase {
  const char* text;
  bool rich;
  std::vector<std::string> runs;  // the text of each run, in order
};

// Parsing needs no GL context, so this test does without the fixture.
TEST(RichText, RunsPerStyle) {
  // An accepted tag disappears and starts a new run, while markup that is not accepted stays as
  // text. Text between tags is a run as well, even the single space between "bold" and "small".
  const MarkupCase cases[] = {
      {"plain", true, {"plain"}},
      {"a<color=#00FF00>b</color>c", true, {"a", "b", "c"}},
      {"<b>bold</b> <size=10>small</size>", true, {"bold", " ", "small"}},
      {"<color=#GGGGGG>x</color>", true, {"<color=#GGGGGG>x</color>"}},  // bad value: shown as written
      {"<b>x</i>", true, {"x</i>"}},                                      // mismatched close
      {"<color=red>x</color>", false, {"<color=red>x</color>"}},         // rich text off
      {"1 < 2 > 0", true, {"1 < 2 > 0"}},
      {"<i>tilt</i>", true, {"tilt"}},
  };
  // Compares only how the text is split; styles are checked after the loop.
  for (const MarkupCase& c : cases) {
    auto runs = engine::ParseRichText(c.text, engine::Color::White(), 32, c.rich);
    std::vector<std::string> texts;
    for (const auto& r : runs) texts.push_back(r.text);
    EXPECT_EQ(texts, c.runs) << c.text;
  }
  // Nested tags add up: "a" keeps the base size of 32, while "b" inherits the outer colour and
  // takes size 12 and bold from the inner tags. The last two hex digits are alpha: 80 is 128, so
  // 128 / 255, about 0.5.
  auto runs = engine::ParseRichText("<color=#FF000080>a<size=12><b>b</b></size></color>", Color::White(), 32, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_FLOAT_EQ(runs[0].size, 32);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[1].color, runs[0].color);
  EXPECT_FLOAT_EQ(runs[1].size, 12);
  EXPECT_TRUE(runs[1].bold);
}

}  // namespace
