#include "engine/audio/ClipLength.h"

#include <cstdint>

namespace engine {

namespace {

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

bool Has(std::string_view bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() && bytes.substr(at, tag.size()) == tag;
}

}  // namespace

float ClipLength::Seconds(std::string_view bytes) {
    if (Has(bytes, 0, "RIFF") && Has(bytes, 8, "WAVE")) {
        return WavSeconds(bytes);
    }
    if (Has(bytes, 0, "OggS")) {
        return OggSeconds(bytes);
    }
    return 0.0f;
}

float ClipLength::WavSeconds(std::string_view bytes) {
    std::uint64_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            byteRate = LittleEndian(bytes, body + 8, 4);
        } else if (id == "data") {
            if (byteRate == 0) {
                return 0.0f;
            }
            // A file cut short plays only what it holds.
            const std::uint64_t held = bytes.size() - body;
            const std::uint64_t data = size < held ? size : held;
            return static_cast<float>(static_cast<double>(data) / static_cast<double>(byteRate));
        }
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even
    }
    return 0.0f;
}

float ClipLength::OggSeconds(std::string_view bytes) {
    // The first page holds the codec's identification header, which gives the sample rate.
    constexpr std::size_t pageHeader = 27;
    if (bytes.size() < pageHeader) {
        return 0.0f;
    }
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t packet = pageHeader + segments;
    double rate = 0.0;
    std::uint64_t preSkip = 0;
    if (Has(bytes, packet, "\x01vorbis") && bytes.size() >= packet + 16) {
        rate = static_cast<double>(LittleEndian(bytes, packet + 12, 4));
    } else if (Has(bytes, packet, "OpusHead") && bytes.size() >= packet + 12) {
        rate = 48000.0;  // Opus positions always count at 48 kHz
        preSkip = LittleEndian(bytes, packet + 10, 2);
    }
    if (rate <= 0.0) {
        return 0.0f;
    }
    // The last page's granule position is the sample count at the end of the stream.
    for (std::size_t at = bytes.size() - pageHeader + 1; at-- > 0;) {
        if (!Has(bytes, at, "OggS") || bytes[at + 4] != 0) {
            continue;
        }
        const std::uint64_t granule = LittleEndian(bytes, at + 6, 8);
        if (granule == ~std::uint64_t{0}) {
            continue;  // a page on which no packet ends
        }
        return granule <= preSkip
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(granule - preSkip) / rate);
    }
    return 0.0f;
}

}  // namespace engine
