#pragma once

#include <cstdint>
#include <string>

// Sound files built byte by byte, with just the headers that tell their length.
namespace sound_files {

inline void PutLittle(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A silent PCM WAV of `seconds`.
inline std::string Wav(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
    const int blockAlign = channels * bits / 8;
    const auto dataSize = static_cast<std::uint32_t>(seconds * rate) * blockAlign;
    std::string out = "RIFF";
    PutLittle(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, bits, 2);
    out += "data";
    PutLittle(out, dataSize, 4);
    out.append(dataSize, '\0');
    return out;
}

// One Ogg page holding `packet`, ending at sample `granule`.
inline std::string OggPage(const std::string& packet, std::uint64_t granule) {
    std::string out = "OggS";
    out.push_back('\0');  // version
    out.push_back('\0');  // flags
    PutLittle(out, granule, 8);
    PutLittle(out, 1, 4);  // stream serial
    PutLittle(out, 0, 4);  // page number
    PutLittle(out, 0, 4);  // checksum (not checked)
    out.push_back(1);      // one segment
    out.push_back(static_cast<char>(packet.size()));
    return out + packet;
}

inline std::string VorbisOgg(std::uint32_t rate, std::uint64_t samples) {
    std::string id = std::string("\x01vorbis", 7);
    PutLittle(id, 0, 4);  // version
    id.push_back(2);      // channels
    PutLittle(id, rate, 4);
    id.append(14, '\0');
    return OggPage(id, 0) + OggPage("audio", samples / 2) + OggPage("audio", samples);
}

inline std::string OpusOgg(std::uint16_t preSkip, std::uint64_t granule) {
    std::string id = "OpusHead";
    id.push_back(1);  // version
    id.push_back(2);  // channels
    PutLittle(id, preSkip, 2);
    PutLittle(id, 48000, 4);
    id.append(3, '\0');
    return OggPage(id, 0) + OggPage("audio", granule);
}

}  // namespace sound_files
