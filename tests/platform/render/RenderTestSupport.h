#pragma once
// A game with its window and renderer on SDL's off-screen driver, started
// on a fresh data folder: what the render tests draw and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/curbster/WindowedGame.h"
#include "platform/render/RgbaImage.h"
#include "tests/app/AppTestSupport.h"

namespace render_test {

struct Rgb {
  int r, g, b;
};

inline Rgb PixelAt(const engine::RgbaImage& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

// Distinct colours in the image: 1 for an empty (cleared) picture.
inline size_t DistinctColours(const engine::RgbaImage& img, size_t stopAt = 64) {
  std::vector<uint32_t> seen;
  for (size_t i = 0; i + 3 < img.pixels.size() && seen.size() < stopAt; i += 4 * 7) {
    uint32_t c = img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2];
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return seen.size();
}

class WindowedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    curbster::AppOptions opt;
    opt.data.root = dir_.path;
    app_ = std::make_unique<curbster::GameApp>(opt);
    window_ = std::make_unique<curbster::WindowedGame>(*app_);
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
    app_->Start();
  }
  void TearDown() override {
    window_.reset();
    app_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame();
  }
  engine::RgbaImage Capture(int w, int h) {
    engine::RgbaImage img;
    std::string error;
    EXPECT_TRUE(window_->renderer().CaptureView(w, h, img, error)) << error;
    return img;
  }

  testing_support::TempFolder dir_;
  std::unique_ptr<curbster::GameApp> app_;
  std::unique_ptr<curbster::WindowedGame> window_;
};

}  // namespace render_test
