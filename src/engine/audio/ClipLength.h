#pragma once

#include <string_view>

namespace engine {

// Works out how long a sound file plays from its headers alone, without decoding it.
class ClipLength {
  public:
    // Seconds for a PCM WAV or an Ogg (Vorbis or Opus) file; 0 when the bytes say nothing usable.
    static float Seconds(std::string_view bytes);

  private:
    static float WavSeconds(std::string_view bytes);
    static float OggSeconds(std::string_view bytes);
};

}  // namespace engine
