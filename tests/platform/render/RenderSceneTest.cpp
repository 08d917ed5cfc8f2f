// The game's scenes drawn by the renderer on SDL's off-screen driver and
// read back: pictures are not empty, the car and the bay appear where the
// main camera projects them, shadows and quality change the picture, text
// is drawn once the UI painter is in.

#include <gtest/gtest.h>

#include "game/levels/PrakingLightsEffects.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using render_test::PixelAt;
using render_test::Rgb;

class RenderScene : public render_test::WindowedFixture {
 protected:
  void OpenDrivingScene() {
    app_->engine().scenes().Load(2);
    Frames(30);  // the car spawns on the first frame; the camera settles behind it
    window_->renderer().SetOverlay(nullptr);  // the 3D picture alone: the HUD covers parts of it
    car_ = app_->engine().FindWithTag("Car");
    ASSERT_NE(car_, nullptr);
    auto* lights = app_->engine().FindObjectOfType<game::PrakingLightsEffects>();
    ASSERT_NE(lights, nullptr);
    bay_ = &lights->gameObject();
    camera_ = engine::Camera::Main(app_->engine());
    ASSERT_NE(camera_, nullptr);
  }
  // The average colour of the 3x3 pixels around a world point's projection.
  Rgb Seen(const engine::RgbaImage& img, engine::Vec3 world) {
    float px = 0, py = 0;
    EXPECT_TRUE(camera_->WorldToPixel(world, img.width, img.height, px, py));
    int x = static_cast<int>(px), y = static_cast<int>(py);
    EXPECT_TRUE(x >= 1 && y >= 1 && x < img.width - 1 && y < img.height - 1) << px << "," << py;
    Rgb sum{0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        Rgb c = PixelAt(img, std::clamp(x + dx, 0, img.width - 1), std::clamp(y + dy, 0, img.height - 1));
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      }
    return {sum.r / 9, sum.g / 9, sum.b / 9};
  }
  static bool Red(Rgb c) { return c.r > 40 && c.r > c.g * 3 / 2 && c.r > c.b * 3 / 2; }
  static bool Yellow(Rgb c) { return c.r > 90 && c.g > 70 && c.b < c.g * 2 / 3; }

  engine::GameObject* car_ = nullptr;
  engine::GameObject* bay_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

TEST_F(RenderScene, BootAndMenuScenesAreNotEmpty) {
  Frames(2);
  engine::RgbaImage boot = Capture(320, 180);
  EXPECT_GT(render_test::DistinctColours(boot), 3u);
  app_->engine().scenes().Load(1);
  Frames(3);
  ASSERT_EQ(app_->engine().scenes().active().buildIndex(), 1);
  engine::RgbaImage menu = Capture(320, 180);
  EXPECT_GT(render_test::DistinctColours(menu), 3u);
}

TEST_F(RenderScene, CarAndBayAppearWhereTheCameraProjectsThem) {
  OpenDrivingScene();
  // Any size and shape of target: the projection follows its aspect.
  for (auto [w, h] : {std::pair{640, 360}, std::pair{300, 420}}) {
    engine::RgbaImage img = Capture(w, h);
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    const engine::Transform& car = car_->transform();
    // The body's rear (the camera looks at the car from behind): vehicle 0 is red.
    Rgb body = Seen(img, car.TransformPoint({0, 0.3f, -1.9f}));
    EXPECT_TRUE(Red(body)) << w << "x" << h << " body " << body.r << "," << body.g << "," << body.b;
    // The painted bay floor, at its centre and toward its ends.
    int yellow = 0;
    for (float z : {-2.f, 0.f, 2.f}) {
      Rgb c = Seen(img, bay_->transform().TransformPoint({0, 0.01f, z}));
      yellow += Yellow(c);
    }
    EXPECT_GE(yellow, 2) << w << "x" << h;
    // And not everywhere: the top of the picture is sky, neither red nor yellow.
    Rgb sky = PixelAt(img, w / 2, 2);
    EXPECT_FALSE(Red(sky) || Yellow(sky)) << sky.r << "," << sky.g << "," << sky.b;
  }
}

TEST_F(RenderScene, SwitchingShadowsOffChangesThePicture) {
  OpenDrivingScene();
  engine::GameObject* sun = app_->engine().Find("Directional light");
  ASSERT_NE(sun, nullptr);
  auto* light = sun->GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  ASSERT_EQ(light->shadows, engine::LightShadows::Soft);
  // Each preset draws shadows its own way (one filtered tap at 0, four at 2).
  for (int quality : {0, 2}) {
    ASSERT_TRUE(app_->quality().SetLevel(quality));
    engine::RgbaImage with = Capture(320, 180);
    light->shadows = engine::LightShadows::None;
    engine::RgbaImage without = Capture(320, 180);
    size_t changed = 0;
    long darker = 0;  // summed brightness the shadows took away
    for (size_t i = 0; i < with.pixels.size(); i += 4) {
      int a = with.pixels[i] + with.pixels[i + 1] + with.pixels[i + 2];
      int b = without.pixels[i] + without.pixels[i + 1] + without.pixels[i + 2];
      if (std::abs(a - b) > 6) ++changed;
      darker += b - a;
    }
    EXPECT_GT(changed, with.pixels.size() / 4 / 200)
        << "quality " << quality << ": shadows should cover more than 0.5% of the view";
    EXPECT_GT(darker, 0) << "quality " << quality;
    light->shadows = engine::LightShadows::Soft;
    engine::RgbaImage again = Capture(320, 180);
    EXPECT_EQ(again.pixels, with.pixels) << "quality " << quality;  // switchable back at run time, same picture
  }
}

TEST_F(RenderScene, QualityPresetsChangeThePicture) {
  OpenDrivingScene();
  ASSERT_TRUE(app_->quality().SetLevel(0));
  engine::RgbaImage low = Capture(320, 180);
  ASSERT_TRUE(app_->quality().SetLevel(2));
  engine::RgbaImage high = Capture(320, 180);
  EXPECT_NE(low.pixels, high.pixels);
}

TEST_F(RenderScene, ScreenCaptureIsTheWindowSizeAndSavesAsPng) {
  Frames(2);
  engine::RgbaImage img;
  std::string error;
  ASSERT_TRUE(window_->renderer().CaptureScreen(img, error)) << error;
  EXPECT_EQ(img.width, window_->window().drawableWidth());
  EXPECT_EQ(img.height, window_->window().drawableHeight());
  ASSERT_TRUE(engine::WritePng(img, dir_.path / "shot.png", error)) << error;
  engine::RgbaImage back;
  ASSERT_TRUE(engine::ReadPng(dir_.path / "shot.png", back, error)) << error;
  EXPECT_EQ(back.pixels, img.pixels);
}

#if __has_include("platform/render/UiPainter.h")
TEST_F(RenderScene, BootSplashTextIsDrawn) {
  // A returning player: consent given, so the splash is not covered.
  app_->store().SetInt("ConsentPopUp", 1);
  app_->engine().scenes().Load(0);
  Frames(2);
  // The splash title "CURBSTER" is in the game's accent yellow on a dark
  // backdrop, centred on the screen.
  engine::RgbaImage img = Capture(640, 360);
  int accent = 0;
  for (int y = 140; y < 220; ++y)
    for (int x = 160; x < 480; ++x) {
      Rgb c = PixelAt(img, x, y);
      if (c.r > 200 && c.g > 140 && c.g < 230 && c.b < 90) ++accent;
    }
  EXPECT_GT(accent, 200);
}

TEST_F(RenderScene, MainMenuButtonsShowTheirLabels) {
  app_->store().SetInt("rate", 0);  // a returning player: no rate-us panel over the menu
  app_->engine().scenes().Load(1);
  Frames(3);
  engine::RgbaImage img;
  std::string error;
  ASSERT_TRUE(window_->renderer().CaptureScreen(img, error)) << error;  // the size the UI lays out for
  // Each button: a light face with dark label strokes in its middle, and
  // none near its edges, where there is no text.
  for (const char* path : {"Canves/Main Menu/Menu Root/Play", "Canves/Main Menu/Menu Root/Settings",
                           "Canves/Main Menu/Menu Root/Privacy Policy"}) {
    engine::GameObject* o = app_->engine().FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    engine::Rect r = engine::RectTransform::ScreenRectOf(*o, engine::ScreenOf(app_->engine()));
    auto count = [&](float x0, float x1, float y0, float y1, auto&& pick) {
      int n = 0;
      for (int y = static_cast<int>(r.y + r.height * y0); y < static_cast<int>(r.y + r.height * y1); ++y)
        for (int x = static_cast<int>(r.x + r.width * x0); x < static_cast<int>(r.x + r.width * x1); ++x)
          n += pick(PixelAt(img, x, y));
      return n;
    };
    auto dark = [](Rgb c) { return c.r + c.g + c.b < 300; };
    auto light = [](Rgb c) { return c.r + c.g + c.b > 600; };
    EXPECT_GT(count(0.1f, 0.9f, 0.1f, 0.9f, light), r.width * r.height / 2) << path << ": no button face";
    EXPECT_GT(count(0.2f, 0.8f, 0.3f, 0.7f, dark), 40) << path << ": no label";
    EXPECT_EQ(count(0.02f, 0.08f, 0.2f, 0.8f, dark), 0) << path << ": dark near the edge";
  }
}
#endif

}  // namespace
