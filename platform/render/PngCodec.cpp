#include "platform/render/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp; these keep its message for us.
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error) {
  if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "the image is empty";
    return false;
  }
  // Written beside the target and renamed, so a failed write leaves no
  // broken file under the final name.
  std::filesystem::path part = file;
  part += ".part";
  File f(std::fopen(part.c_str(), "wb"));
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  std::string pngError;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = png && info;  // volatile: set again after setjmp returns through longjmp
  if (ok) {
    if (setjmp(png_jmpbuf(png))) {
      ok = false;
    } else {
      png_init_io(png, f.get());
      png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                   PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_set_compression_level(png, 3);  // screenshots: fast beats small
      png_write_info(png, info);
      for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
      png_write_end(png, nullptr);
    }
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  bool flushed = std::fflush(f.get()) == 0;
  f.reset();
  std::error_code ec;
  if (!ok || !flushed) {
    std::filesystem::remove(part, ec);
    error = "cannot encode " + file.string() + (pngError.empty() ? "" : ": " + pngError);
    return false;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    error = "cannot read " + file.string();
    return false;
  }
  unsigned char sig[8];
  if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8)) {
    error = file.string() + " is not a PNG file";
    return false;
  }
  std::string pngError;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = png && info;  // volatile: set again after setjmp returns through longjmp
  RgbaImage out;
  std::vector<png_bytep> rows;  // outside the setjmp scope: libpng's longjmp skips destructors
  if (ok) {
    if (setjmp(png_jmpbuf(png))) {
      ok = false;
    } else {
      png_init_io(png, f.get());
      png_set_sig_bytes(png, 8);
      png_read_info(png, info);
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      out.width = static_cast<int>(png_get_image_width(png, info));
      out.height = static_cast<int>(png_get_image_height(png, info));
      if (png_get_rowbytes(png, info) != static_cast<size_t>(out.width) * 4) png_error(png, "unexpected row layout");
      out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
      rows.resize(static_cast<size_t>(out.height));
      for (int y = 0; y < out.height; ++y) rows[y] = out.pixels.data() + static_cast<size_t>(y) * out.width * 4;
      png_read_image(png, rows.data());
      png_read_end(png, nullptr);
    }
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  if (!ok) {
    error = "cannot decode " + file.string() + (pngError.empty() ? "" : ": " + pngError);
    return false;
  }
  image = std::move(out);
  return true;
}

}  // namespace engine
