/*
 * Loading a clip here only reads its length from the bytes and hands out a fresh handle; nothing
 * is decoded.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/ClipLength.h"

namespace engine {

std::optional<AudioBackend::Decoded> SilentAudioBackend::Decode(const std::string& bytes,
                                                                const std::string&, std::string&) {
    return Decoded{NextClip(), ClipLength::Seconds(bytes)};
}

}  // namespace engine
