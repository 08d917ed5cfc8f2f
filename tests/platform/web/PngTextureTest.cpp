/*
 * Feeds DecodePngTexture byte strings and checks that a sound PNG gives its pixels in order, and
 * that a damaged or oversized one gives no texture but an error text. MakePng colours each pixel
 * by its coordinates, writes the image with WritePng and reads the file back, so a misplaced pixel
 * shows.
 */
#include "platform/web/PngTexture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/render/PngCodec.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DecodePngTexture;

// A w x h PNG whose pixel (x, y) is (x, y, 7, 255), as bytes.
std::string MakePng(int w, int h) {
  engine::RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
      // The casts wrap at 256, so coordinates stay distinct only in images up to 256 pixels a
      // side.
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
      p[3] = 255;
    }
  testing_support::ScratchFolder folder;
  std::string error;
  auto file = folder.path / "image.png";
  EXPECT_TRUE(engine::WritePng(image, file, error)) << error;
  // Binary, because text mode on Windows would alter the line-end bytes that a PNG contains.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DecodePngTexture, DecodesRowsFromTheTop) {
  std::string error;
  auto texture = DecodePngTexture(MakePng(5, 3), error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width, 5);
  EXPECT_EQ(texture->height, 3);
  ASSERT_EQ(texture->rgba.size(), 5u * 3 * 4);
  // The last pixel, x = 4 and y = 2, at byte 56 of 60. Rows decoded from the bottom would show 0
  // in place of 2.
  const uint8_t* last = &texture->rgba[(2 * 5 + 4) * 4];
  EXPECT_EQ(last[0], 4);
  EXPECT_EQ(last[1], 2);
  EXPECT_EQ(last[2], 7);
  EXPECT_EQ(last[3], 255);
}

TEST(DecodePngTexture, RefusesWhatIsNotAWholeImageWithinTheCaps) {
  std::string png = MakePng(64, 40);
  std::string flipped = png;
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x55);  // breaks the image data's CRC
  struct Case {
    const char* name;
    std::string bytes;
    engine::PngLimits limits;
  };
  engine::PngLimits narrow;
  // One less than the image's 64, as 39 is one less than its 40, so each cap is tested right at
  // its edge.
  narrow.maxWidth = 63;
  engine::PngLimits low;
  low.maxHeight = 39;
  const Case cases[] = {
      {"empty", "", {}},
      {"not a png", "<html>404</html>", {}},
      {"signature only", png.substr(0, 8), {}},
      {"cut in the header", png.substr(0, 20), {}},
      {"cut in the pixels", png.substr(0, png.size() - 30), {}},
      {"corrupted", flipped, {}},
      {"wider than the cap", png, narrow},
      {"taller than the cap", png, low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so a message left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(DecodePngTexture(c.bytes, error, c.limits));
    EXPECT_NE(error, "");
  }
  std::string error;
  EXPECT_TRUE(DecodePngTexture(png, error)) << "the same image within the caps decodes: " << error;
}

}  // namespace
