// Tells whether a PNG picture holds more than one colour: exits 0 when it
// does, 1 when every pixel is the same (a blank picture), 2 when the file is
// no PNG it can read. Prints the share of pixels that differ from the first.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_colours FILE.png\n");
    return 2;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 2;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (pixels.empty() || !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 2;
  }
  std::size_t differing = 0;
  const std::size_t count = pixels.size() / 4;
  for (std::size_t k = 1; k < count; ++k) {
    if (std::memcmp(&pixels[4 * k], &pixels[0], 4) != 0) ++differing;
  }
  std::printf("%s: %ux%u, %.1f%% of the pixels differ from the first\n", argv[1], image.width, image.height,
              100.0 * static_cast<double>(differing) / static_cast<double>(count));
  return differing > 0 ? 0 : 1;
}
