/*
 * Decodes a sound file with libsndfile and encodes the wanted stretch again as Ogg Vorbis,
 * entirely in memory. ConvertToVorbis first settles whether the source can simply be copied; if
 * not, it opens an encoder over a MemoryFile through the five Memory callbacks and lets CopyFrames
 * pass float samples across in chunks. The encoder writes its closing data only when it is closed,
 * so the bytes are taken after that. A failure ends up in the result's error text, with no bytes
 * beside it.
 */
#include "scriptfold/assets/audio_convert.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace scriptfold {

namespace {

// A file in memory for libsndfile's virtual input and output.
struct MemoryFile {
  std::string data;
  // Shared by reads, writes and seeks, as with an ordinary file; a seek may leave it past the end
  // of the data.
  sf_count_t position = 0;
};

sf_count_t MemoryLength(void* file) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->data.size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* file) {
  MemoryFile& memory = *static_cast<MemoryFile*>(file);
  const sf_count_t base = whence == SEEK_CUR   ? memory.position
                          : whence == SEEK_END ? static_cast<sf_count_t>(memory.data.size())
                                               : 0;
  // A seek to before the start stops at 0, so the position is never negative here.
  memory.position = std::max<sf_count_t>(0, base + offset);
  return memory.position;
}

sf_count_t MemoryRead(void* into, sf_count_t count, void* file) {
  MemoryFile& memory = *static_cast<MemoryFile*>(file);
  const sf_count_t size = static_cast<sf_count_t>(memory.data.size());
  // With the position at or past the end the difference is 0 or less, and the clamp turns it into
  // a read of 0 bytes.
  const sf_count_t taken = std::clamp<sf_count_t>(size - memory.position, 0, count);
  if (taken > 0) std::memcpy(into, memory.data.data() + memory.position, static_cast<std::size_t>(taken));
  memory.position += taken;
  return taken;
}

sf_count_t MemoryWrite(const void* from, sf_count_t count, void* file) {
  MemoryFile& memory = *static_cast<MemoryFile*>(file);
  const std::size_t end = static_cast<std::size_t>(memory.position + count);
  // Only grows: a write inside the data overwrites bytes in place and keeps what follows, and a
  // gap left by a seek past the end is filled with zero bytes.
  if (end > memory.data.size()) memory.data.resize(end);
  std::memcpy(memory.data.data() + memory.position, from, static_cast<std::size_t>(count));
  memory.position += count;
  return count;
}

sf_count_t MemoryTell(void* file) { return static_cast<MemoryFile*>(file)->position; }

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

// Gives the frame of `seconds` at `rate`.
sf_count_t FrameAt(double seconds, int rate) { return static_cast<sf_count_t>(std::llround(seconds * rate)); }

// Gives the number of frames of `clip` copied from `in` to `out`; sets `error` when a write fails.
sf_count_t CopyFrames(SNDFILE* in, SNDFILE* out, const SF_INFO& info, const AudioClip& clip, std::string& error) {
  const sf_count_t start = FrameAt(clip.from, info.samplerate);
  // -1 stands for "no end", so the loop below runs until the decoder gives no more frames.
  const sf_count_t end = clip.to < 0 ? -1 : FrameAt(clip.to, info.samplerate);
  constexpr sf_count_t kChunk = 4096;
  std::vector<float> samples(static_cast<std::size_t>(kChunk * info.channels));
  sf_count_t copied = 0;
  for (sf_count_t frame = 0; end < 0 || frame < end;) {
    sf_count_t wanted = end < 0 ? kChunk : std::min(kChunk, end - frame);
    // Frames before the start are decoded and dropped. Cutting the chunk here makes one end
    // exactly on the start: for 0.5 s at 32000 Hz the start is frame 16000, reached by three
    // chunks of 4096 and one of 3712. Without it a chunk could straddle the start and be dropped
    // whole.
    if (frame < start) wanted = std::min(wanted, start - frame);
    const sf_count_t got = sf_readf_float(in, samples.data(), wanted);
    if (got <= 0) break;
    if (frame >= start) {
      if (sf_writef_float(out, samples.data(), got) != got) {
        error = std::string("could not encode it: ") + sf_strerror(out);
        return copied;
      }
      // Stays 0 when the stretch ends before it starts or starts past the sound; the caller's
      // warning rests on that.
      copied += got;
    }
    frame += got;
  }
  return copied;
}

// Gives `seconds` as text with at most three decimals ("1.5", "12").
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  std::string written = text;
  while (written.back() == '0') written.pop_back();
  // The zeros stop at the point, so "10.000" becomes "10." and then "10", keeping its own zero.
  if (written.back() == '.') written.pop_back();
  return written;
}

}  // namespace

AudioConversion ConvertToVorbis(const std::string& path, const AudioClip& clip, double quality) {
  AudioConversion conversion;
  // libsndfile wants the format field zero when it opens a file for reading, hence the braces.
  SF_INFO info{};
  SoundFile in(sf_open(path.c_str(), SFM_READ, &info));
  if (!in) {
    conversion.error = std::string("could not read it as sound: ") + sf_strerror(nullptr);
    return conversion;
  }
  const bool vorbis =
      (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG && (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
  // Any real cut forces a new encoding, even of a Vorbis source.
  if (vorbis && clip.from <= 0 && clip.to < 0) {
    conversion.asIs = true;
    return conversion;
  }
  SF_INFO outInfo{};
  outInfo.samplerate = info.samplerate;
  outInfo.channels = info.channels;
  outInfo.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  // Declared before the encoder, so it is destroyed after it: closing the encoder still writes
  // into this memory, on an early return too.
  MemoryFile memory;
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SoundFile out(sf_open_virtual(&io, SFM_WRITE, &outInfo, &memory));
  if (!out) {
    conversion.error = std::string("could not encode it as Ogg Vorbis: ") + sf_strerror(nullptr);
    return conversion;
  }
  // libsndfile takes the quality only before the first samples are written.
  sf_command(out.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  const sf_count_t copied = CopyFrames(in.get(), out.get(), info, clip, conversion.error);
  out.reset();  // flushes the last pages
  // A source that has no frames itself gets no warning, as no clip is to blame.
  if (copied == 0 && info.frames > 0 && conversion.error.empty()) {
    // Ren'Py plays nothing there either, but a stretch that misses the sound is most likely a typing error.
    conversion.warning = "the stretch from " + SecondsText(clip.from) + " s" +
                         (clip.to < 0 ? "" : " to " + SecondsText(clip.to) + " s") + " holds none of its " +
                         SecondsText(static_cast<double>(info.frames) / info.samplerate) +
                         " s, so the file written holds no sound";
  }
  if (conversion.error.empty()) conversion.bytes = std::move(memory.data);
  return conversion;
}

}  // namespace scriptfold
