/*
 * Writes RGBA images as PNG files and decodes PNG data from memory or disk into 8-bit RGBA. Both
 * directions run libpng between a setjmp and the cleanup after it: an error stores its message
 * through OnPngError, jumps back and clears `ok`, and the structs are destroyed on either path.
 * ReadPng loads the whole file and hands it to DecodePng with wider limits.
 */
#include "platform/render/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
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
  // The message is copied before the jump, since nothing after it runs. libpng requires that an
  // error handler does not return.
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}
// Replaces libpng's default handler, which would print warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error) {
  // The rows are read by pointer arithmetic below, so the buffer must hold exactly width * height
  // * 4 bytes.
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
    // setjmp returns 0 on the direct call and non-zero when OnPngError jumps back here, whichever
    // libpng call failed.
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
  // Buffered bytes may fail to reach the file only now, for example on a full disk. FileCloser
  // drops the result of fclose, so the check has to happen before closing.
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

namespace {

struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t at = 0;
};

// Copies the next `count` bytes for libpng. Since `at` never exceeds `size`, comparing with the
// remainder cannot wrap around: with size 100 and at 90, a request for 20 exceeds the 10 left and
// is refused. png_error does not return, so the copy is then skipped.
void OnPngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->at) png_error(png, "the image ends early");
  std::memcpy(out, reader->data + reader->at, count);
  reader->at += count;
}

}  // namespace

bool DecodePng(std::string_view bytes, RgbaImage& image, std::string& error, const PngLimits& limits) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 || png_sig_cmp(data, 0, 8)) {
    error = "not a PNG image";
    return false;
  }
  // Reading starts after the 8 signature bytes checked above; png_set_sig_bytes tells libpng that
  // they are already consumed, and the two numbers must agree.
  MemoryReader reader{data, bytes.size(), 8};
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
      png_set_read_fn(png, &reader, OnPngRead);
      png_set_sig_bytes(png, 8);
      // libpng refuses an IHDR beyond these, before anything is allocated.
      png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth), static_cast<png_uint_32>(limits.maxHeight));
      png_set_chunk_cache_max(png, 64);
      png_set_chunk_malloc_max(png, limits.maxChunkBytes);
      png_read_info(png, info);
      // These transforms bring every colour type to four 8-bit channels: palettes, low-depth grey
      // and transparency chunks are expanded, 16-bit samples reduced, grey spread to RGB, and
      // opaque alpha added where there is none.
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
      // Lets png_read_image run all the passes of an interlaced file.
      png_set_interlace_handling(png);
      // Has to follow the transforms, so that the row size checked below describes the converted
      // output.
      png_read_update_info(png, info);
      out.width = static_cast<int>(png_get_image_width(png, info));
      out.height = static_cast<int>(png_get_image_height(png, info));
      // libpng writes whole rows through the pointers set up below, so a row must be exactly width
      // * 4 bytes, 12 for a width of 3.
      if (png_get_rowbytes(png, info) != static_cast<size_t>(out.width) * 4) png_error(png, "unexpected row layout");
      out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
      rows.resize(static_cast<size_t>(out.height));
      // The pointers lead into out.pixels, which must not be resized until the image is read.
      for (int y = 0; y < out.height; ++y) rows[y] = out.pixels.data() + static_cast<size_t>(y) * out.width * 4;
      png_read_image(png, rows.data());
      png_read_end(png, nullptr);
    }
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  if (!ok) {
    error = pngError.empty() ? "cannot decode the image" : pngError;
    return false;
  }
  // Assigned only on success, so a failed decode leaves the caller's image as it was.
  image = std::move(out);
  return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal and does not set badbit; a real read error does.
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  // The game's own files: libpng's usual caps rather than a download's.
  PngLimits own;
  own.maxWidth = own.maxHeight = 1'000'000;
  own.maxChunkBytes = 8u << 20;
  std::string why;
  if (!DecodePng(bytes, image, why, own)) {
    // Compares with DecodePng's exact wording, so a change to that message has to be made here
    // too.
    error = why == "not a PNG image" ? file.string() + " is not a PNG file" : "cannot decode " + file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace engine
