/*
 * Encodes pictures as PNG in memory, either from the pixels libwebp decodes or from a single
 * colour. Both public functions build a table of row pointers and hand it to WritePng, which
 * drives libpng and collects its output in a string. An empty string means failure, so partial
 * output is cleared before it is returned.
 */
#include "scriptfold/assets/picture_convert.h"

#include <png.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstddef>
#include <vector>

namespace scriptfold {

namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The string needs no flushing, but without a function here libpng's default would treat the io
// pointer as a FILE*.
void FlushPng(png_structp) {}

// Gives true when the rows (each `channels` bytes a pixel, 3 or 4) were
// written to `out` as a PNG; libpng reports its errors by a long jump, so
// nothing here needs a destructor.
bool WritePng(const png_bytep* rows, unsigned width, unsigned height, int channels, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call returns here a second time with a nonzero value, so this
  // branch cleans up after those too. The jump must be set before those calls.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Gives the PNG bytes of `pixels`, rows one after another.
std::string PngOf(const std::uint8_t* pixels, unsigned width, unsigned height, int channels) {
  std::vector<png_bytep> rows(height);
  for (unsigned y = 0; y < height; ++y) {
    // Widening `y` first keeps the product out of 32-bit arithmetic. With width 5 and 3 channels,
    // row 2 starts at byte 30.
    rows[y] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * width * static_cast<unsigned>(channels));
  }
  std::string out;
  if (!WritePng(rows.data(), width, height, channels, out)) out.clear();
  return out;
}

}  // namespace

std::string WebpToPng(std::string_view webp, std::string& error) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(webp.data());
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, webp.size(), &features) != VP8_STATUS_OK) {
    error = "it is no WebP picture that libwebp reads";
    return {};
  }
  int width = 0;
  int height = 0;
  // The channel count given to PngOf below must match the decoder chosen here. The buffer belongs
  // to libwebp's allocator, hence WebPFree once the PNG is made.
  std::uint8_t* pixels = features.has_alpha ? WebPDecodeRGBA(data, webp.size(), &width, &height)
                                            : WebPDecodeRGB(data, webp.size(), &width, &height);
  if (pixels == nullptr) {
    error = "libwebp could not decode it";
    return {};
  }
  std::string png =
      PngOf(pixels, static_cast<unsigned>(width), static_cast<unsigned>(height), features.has_alpha ? 4 : 3);
  WebPFree(pixels);
  if (png.empty()) error = "libpng could not write it";
  return png;
}

std::string SolidPng(Rgba colour, unsigned width, unsigned height) {
  const int channels = colour.alpha == 255 ? 3 : 4;
  const std::uint8_t pixel[4] = {colour.red, colour.green, colour.blue, colour.alpha};
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<unsigned>(channels));
  // With 3 channels, k = 4 takes pixel[1], the green of the second pixel; alpha is never reached.
  for (std::size_t k = 0; k < row.size(); ++k) row[k] = pixel[k % static_cast<std::size_t>(channels)];
  // Every row is the same one.
  std::vector<png_bytep> rows(height, row.data());
  std::string out;
  if (!WritePng(rows.data(), width, height, channels, out)) out.clear();
  return out;
}

}  // namespace scriptfold
