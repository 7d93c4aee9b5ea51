#include "engine/platform/ListedSoundsBackend.h"

#include <filesystem>

namespace engine {

std::optional<AudioBackend::Decoded> ListedSoundsBackend::DecodeReference(
    const std::string& reference, std::string& error) {
    // Written as the content folder lists it ("audio/x.ogg" for "./audio//x.ogg").
    const auto it =
        _served.find(std::filesystem::path(reference).lexically_normal().generic_string());
    if (it == _served.end()) {
        // As reading a missing file would fail.
        error = "no such sound";
        return std::nullopt;
    }
    return Decoded{NextClip(), it->second};
}

}  // namespace engine
