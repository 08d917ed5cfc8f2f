// The render model without a window: projection, quality presets, shape
// geometry, PNG files, the saved window size, and the runner's screenshot
// command in a run that has no renderer.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/curbster/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Mat4.h"
#include "platform/render/PngCodec.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ShapeGeometry.h"
#include "tests/app/AppTestSupport.h"

namespace {

using engine::Vec3;

TEST(RenderModel, CameraProjectsWhatItLooksAtOntoThePicture) {
  engine::Engine e;
  e.scenes().Add({"empty", {}});
  e.scenes().Start(0);
  engine::GameObject& o = e.scenes().active().CreateObject("Main Camera");
  o.transform().SetPosition({2, 1, -5});
  o.transform().SetEulerAngles({0, 90, 0});  // looking along +x
  auto& cam = o.AddComponent<engine::Camera>();
  float px = 0, py = 0;
  ASSERT_TRUE(cam.WorldToPixel({12, 1, -5}, 640, 360, px, py));  // straight ahead: the centre
  EXPECT_NEAR(px, 320, 0.5f);
  EXPECT_NEAR(py, 180, 0.5f);
  // Looking along +x, the camera's right is -z and its up is +y.
  ASSERT_TRUE(cam.WorldToPixel({12, 1, -8}, 640, 360, px, py));
  EXPECT_GT(px, 330);
  ASSERT_TRUE(cam.WorldToPixel({12, 4, -5}, 640, 360, px, py));
  EXPECT_LT(py, 170);
  EXPECT_FALSE(cam.WorldToPixel({-8, 1, -5}, 640, 360, px, py));  // behind
  // A point at the top edge of the field of view lands on the top row.
  float half = cam.fieldOfView / 2 * engine::kDeg2Rad;
  ASSERT_TRUE(cam.WorldToPixel({12, 1 + 10 * std::tan(half), -5}, 640, 360, px, py));
  EXPECT_NEAR(py, 0, 0.5f);
}

TEST(RenderModel, MatrixInverseUndoesTheViewProjection) {
  engine::Mat4 vp = engine::Mat4::Perspective(60, 16.f / 9, 0.3f, 500) *
                    engine::Mat4::View({3, 2, 1}, engine::Quat::Euler(20, 40, 5));
  engine::Mat4 id = vp * vp.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-4) << r << "," << c;
}

TEST(RenderModel, QualityHasPresetsZeroAndTwoOnly) {
  engine::QualitySettings q;
  EXPECT_EQ(q.level(), 2);
  ASSERT_TRUE(q.SetLevel(0));
  const auto& low = q.preset();
  EXPECT_EQ(low.msaaSamples, 0);
  EXPECT_FALSE(low.reflections);
  for (int bad : {1, 3, -1}) {
    EXPECT_FALSE(q.SetLevel(bad));
    EXPECT_EQ(q.level(), 0);  // unchanged
  }
  ASSERT_TRUE(q.SetLevel(2));
  EXPECT_GT(q.preset().shadowMapSize, low.shadowMapSize);
  EXPECT_GT(q.preset().msaaSamples, 0);
  EXPECT_TRUE(q.preset().reflections);
}

TEST(RenderModel, ShapesAreWoundOutwardAndFitTheirUnitBox) {
  using engine::MeshShape;
  for (MeshShape s : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Plane, MeshShape::Cone,
                      MeshShape::Ring}) {
    engine::ShapeGeometry g = engine::ShapeGeometry::Build(s);
    ASSERT_FALSE(g.indices.empty()) << static_cast<int>(s);
    ASSERT_EQ(g.indices.size() % 3, 0u);
    const float* v = g.vertices.data();
    auto pos = [&](uint32_t i) {
      const float* p = v + i * engine::ShapeGeometry::kFloatsPerVertex;
      return Vec3{p[0], p[1], p[2]};
    };
    for (size_t i = 0; i < g.vertexCount(); ++i) {
      Vec3 p = pos(static_cast<uint32_t>(i));
      EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
      EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
      EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
    }
    // Closed shapes: the signed volume is positive when every face winds
    // outward (and its size tells a missing face apart).
    double volume = 0;
    for (size_t t = 0; t < g.indices.size(); t += 3) {
      Vec3 a = pos(g.indices[t]), b = pos(g.indices[t + 1]), c = pos(g.indices[t + 2]);
      volume += engine::Dot(a, engine::Cross(b - a, c - a)) / 6.0;
    }
    const double expected[] = {1.0, 0.785, 0.5236, 0, 0.2618, 0.0};
    if (s == MeshShape::Plane) continue;
    if (s == MeshShape::Ring) {
      EXPECT_GT(volume, 0.05) << "ring";
      continue;
    }
    EXPECT_NEAR(volume, expected[static_cast<int>(s)], expected[static_cast<int>(s)] * 0.05) << static_cast<int>(s);
  }
}

TEST(RenderModel, PngRoundTripAndBrokenFiles) {
  testing_support::TempFolder dir;
  engine::RgbaImage img{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    for (uint8_t c : {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), uint8_t{7}, uint8_t{200}})
      img.pixels.push_back(c);
  std::string error;
  ASSERT_TRUE(engine::WritePng(img, dir.path / "a.png", error)) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "a.png.part"));
  engine::RgbaImage back;
  ASSERT_TRUE(engine::ReadPng(dir.path / "a.png", back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, img.pixels);

  // Not a PNG, a cut-off PNG, a missing file, an unwritable place: errors, no crash.
  { std::ofstream(dir.path / "text.png") << "hello"; }
  EXPECT_FALSE(engine::ReadPng(dir.path / "text.png", back, error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
  std::filesystem::copy_file(dir.path / "a.png", dir.path / "cut.png");
  std::filesystem::resize_file(dir.path / "cut.png", 40);
  EXPECT_FALSE(engine::ReadPng(dir.path / "cut.png", back, error));
  EXPECT_FALSE(engine::ReadPng(dir.path / "none.png", back, error));
  EXPECT_FALSE(engine::WritePng(img, dir.path / "no" / "such" / "dir.png", error));
  EXPECT_FALSE(engine::WritePng(engine::RgbaImage{}, dir.path / "empty.png", error));
  EXPECT_EQ(back.width, 3);  // a failed read leaves the image as it was
}

TEST(RenderModel, ScreenshotInAHeadlessRunFailsClearly) {
  testing_support::TempFolder dir;
  auto app = testing_support::StartGame(dir.path);
  std::ostringstream out, err;
  curbster::ScriptRunner runner(*app, out, err);
  EXPECT_EQ(runner.Run("frames 2\nscreenshot \"" + (dir.path / "shot.png").string() + "\"\n", "test"), 1);
  EXPECT_NE(err.str().find("screenshot needs the renderer: this run has no window"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir.path / "shot.png"));
}

}  // namespace
