// The pictures the engine's folder gets that are no copies: a WebP picture
// turned into PNG (libwebp, libpng), and a picture of one colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scriptfold {

// A colour with its opacity, each from 0 to 255.
struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
};

// Gives the PNG bytes of the WebP picture `webp` (RGBA when it has
// transparency, RGB otherwise); empty, with `error` set, when it is no WebP.
std::string WebpToPng(std::string_view webp, std::string& error);

// Gives the PNG bytes of a `width` by `height` picture of `colour`.
std::string SolidPng(Rgba colour, unsigned width, unsigned height);

}  // namespace scriptfold
