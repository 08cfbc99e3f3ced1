/*
 * Checks the sound and picture conversions against real codecs instead of stored sample files. The
 * inputs are made on the spot: tones written by libsndfile into a temporary folder, and a small
 * picture encoded by libwebp. What the conversions give is then decoded again by ReadOgg or
 * ReadPng, so the tests compare properties of the decoded result (rate, channels, length, size,
 * first pixel) and not exact encoded bytes. In the sound test the later checks reuse files that
 * the table loop wrote, so that loop has to come first.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>
#include <webp/encode.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "scriptfold/assets/audio_convert.h"
#include "scriptfold/assets/picture_convert.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

// Gives nothing; writes `seconds` of a sine tone to `path` in `format`.
void WriteTone(const std::string& path, int format, int rate, int channels, double seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT leaves only this helper, which must return void for it; the calling test
  // carries on.
  ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  const sf_count_t frames = static_cast<sf_count_t>(seconds * rate);
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  for (std::size_t k = 0; k < samples.size(); ++k) {
    // The integer division gives the frame number, so all channels of a frame get the same value:
    // in stereo, samples 4 and 5 both belong to frame 2.
    samples[k] = 0.5f * static_cast<float>(std::sin(static_cast<double>(k / channels) * 440.0 * 6.283 / rate));
  }
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

// What libsndfile reads of Ogg bytes.
struct ReadBack {
  int format = 0;
  int rate = 0;
  int channels = 0;
  double seconds = 0;
};

ReadBack ReadOgg(const std::string& bytes, const testsupport::ScopedTempDir& dir) {
  const std::string path = (dir.path / "back.ogg").string();
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // libsndfile opens the path. Each call overwrites the same file.
  std::ofstream(path, std::ios::binary) << bytes;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  // The length as decoded, not as the header claims.
  std::vector<float> samples(4096 * static_cast<std::size_t>(info.channels));
  sf_count_t frames = 0;
  // Counts frames, not samples, so the length does not depend on the number of channels.
  for (sf_count_t got; (got = sf_readf_float(file, samples.data(), 4096)) > 0;) frames += got;
  sf_close(file);
  return {info.format, info.samplerate, info.channels, static_cast<double>(frames) / info.samplerate};
}

TEST(ConvertToVorbis, KeepsRateChannelsAndLength) {
  testsupport::ScopedTempDir dir;
  const struct {
    const char* name;
    int format;
    int rate;
    int channels;
    bool asIs;
  } kRows[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, false},
      {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, false},
      {"a.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, false},
      {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, false},
      {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 32000, 1, true},
  };
  constexpr double kSeconds = 3.0;
  for (const auto& row : kRows) {
    const std::string path = (dir.path / row.name).string();
    WriteTone(path, row.format, row.rate, row.channels, kSeconds);
    const AudioConversion conversion = ConvertToVorbis(path, {});
    EXPECT_EQ(conversion.error, "") << row.name;
    EXPECT_EQ(conversion.asIs, row.asIs) << row.name;
    // A file to be copied as it is comes back without bytes, so there is nothing to decode.
    if (row.asIs) continue;
    const ReadBack back = ReadOgg(conversion.bytes, dir);
    EXPECT_EQ(back.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS) << row.name;
    EXPECT_EQ(back.rate, row.rate) << row.name;
    EXPECT_EQ(back.channels, row.channels) << row.name;
    // One percent, here 0.03 s, is allowed for lossy formats that may add or drop a few samples at
    // the ends.
    EXPECT_NEAR(back.seconds, kSeconds, kSeconds / 100) << row.name;
  }
  // A clip is cut, from an Ogg Vorbis file too.
  const AudioConversion clip = ConvertToVorbis((dir.path / "a.ogg").string(), {0.5, 2.0});
  ASSERT_FALSE(clip.asIs);
  // At 32000 Hz the clip runs from frame 16000 to frame 64000: 48000 frames, or 1.5 s.
  EXPECT_NEAR(ReadOgg(clip.bytes, dir).seconds, 1.5, 0.015);
  EXPECT_EQ(clip.warning, "");
  // A stretch that misses the sound (past its end, or ending before it starts) gives a silent file, said.
  for (const AudioClip past : {AudioClip{9, -1}, AudioClip{2, 1}}) {
    // The wave file has 132300 frames at 44100 Hz. A start at 9 s is frame 396900, never reached;
    // from 2 to 1 the copying stops at frame 44100, before the start at 88200.
    const AudioConversion empty = ConvertToVorbis((dir.path / "a.wav").string(), past);
    EXPECT_EQ(empty.error, "");
    EXPECT_EQ(ReadOgg(empty.bytes, dir).seconds, 0.0);
    EXPECT_NE(empty.warning.find(" holds none of its 3 s, so the file written holds no sound"), std::string::npos)
        << empty.warning;
  }
  // The "h" of "holds" right after the start shows that an open end is left out of the text; the
  // next line shows a given end named. Both also need whole seconds written without decimals.
  EXPECT_EQ(ConvertToVorbis((dir.path / "a.wav").string(), {9, -1}).warning.substr(0, 22), "the stretch from 9 s h");
  EXPECT_EQ(ConvertToVorbis((dir.path / "a.wav").string(), {2, 1}).warning.substr(0, 26), "the stretch from 2 s to 1 ");
  // What is no sound is named.
  std::ofstream(dir.path / "not.ogg") << "not a sound";
  EXPECT_NE(ConvertToVorbis((dir.path / "not.ogg").string(), {}).error, "");
}

// Gives the size and first pixel of PNG bytes, read with libpng.
struct PngRead {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> firstPixel;  // RGBA
};

PngRead ReadPng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Set after the header is read, which fills in the picture's own format, and before the buffer
  // is sized from it. libpng then converts to four bytes a pixel: 24 bytes for 3 by 2, with alpha
  // 255 where the PNG has none.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return {image.width, image.height, {pixels.begin(), pixels.begin() + 4}};
}

TEST(PictureConvert, TurnsWebpIntoPngAndMakesAColour) {
  // A 3 by 2 WebP picture, made losslessly so its pixels come back exactly.
  const std::vector<std::uint8_t> rgb(3 * 2 * 3, 200);
  std::uint8_t* webp = nullptr;
  // The 9 is the length of a row in bytes, three pixels of three bytes. libwebp allocates the
  // output and returns 0 on failure.
  const std::size_t size = WebPEncodeLosslessRGB(rgb.data(), 3, 2, 9, &webp);
  ASSERT_GT(size, 0u);
  std::string error;
  const std::string png = WebpToPng(std::string_view(reinterpret_cast<const char*>(webp), size), error);
  // Freed only after the conversion, since the view passed to it points into this buffer; the PNG
  // is a string of its own.
  WebPFree(webp);
  EXPECT_EQ(error, "");
  const PngRead converted = ReadPng(png);
  EXPECT_EQ(converted.width, 3u);
  EXPECT_EQ(converted.height, 2u);
  EXPECT_EQ(converted.firstPixel, (std::vector<unsigned char>{200, 200, 200, 255}));
  // The error text was empty until here, so the message checked next comes from this call.
  EXPECT_EQ(WebpToPng("RIFF, but no picture", error), "");
  EXPECT_NE(error, "");

  const PngRead colour = ReadPng(SolidPng({0x87, 0xce, 0xeb, 255}, 1280, 720));
  EXPECT_EQ(colour.width, 1280u);
  EXPECT_EQ(colour.height, 720u);
  EXPECT_EQ(colour.firstPixel, (std::vector<unsigned char>{0x87, 0xce, 0xeb, 255}));
  // An alpha other than 255 must survive the way through PNG; a picture written without
  // transparency would read back as 255.
  EXPECT_EQ(ReadPng(SolidPng({0, 0, 0, 128}, 4, 4)).firstPixel, (std::vector<unsigned char>{0, 0, 0, 128}));
}

}  // namespace
}  // namespace scriptfold
