// Turning a game's sound file into the Ogg Vorbis the engine opens, with
// libsndfile: Opus, MP3, WAV, FLAC and the other formats it reads.
#pragma once

#include <string>

namespace scriptfold {

// The Vorbis quality of a conversion, from 0 (smallest) to 1 (best), as
// libsndfile takes it: 0.5 is Vorbis's q5, near 160 kbit/s for stereo.
inline constexpr double kVorbisQuality = 0.5;

// The stretch of a sound that is kept, in seconds.
struct AudioClip {
  double from = 0;  // where it starts
  double to = -1;   // where it ends; below 0 for the end of the sound
};

// What a sound file becomes.
struct AudioConversion {
  bool asIs = false;  // it is Ogg Vorbis already and no clip cuts it: copy the file
  std::string bytes;  // otherwise the Ogg Vorbis file, with the source's sample rate and channels
  std::string error;  // empty, or why the file could not be read or converted
  std::string warning;  // empty, or why the converted file holds no sound: a clip past its end
};

// Gives what the sound file at `path` becomes with `clip` kept, encoded at `quality`.
AudioConversion ConvertToVorbis(const std::string& path, const AudioClip& clip, double quality = kVorbisQuality);

}  // namespace scriptfold
