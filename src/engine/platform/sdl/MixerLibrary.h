#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The functions of SDL's mixer, read from its library the first time sound is asked for rather
// than when the program starts: the mixer brings its decoders and their own libraries (about 25
// in all), which would otherwise be loaded before the first menu frame could show.
struct MixerLibrary {
// Each function the sound backend calls, as `Name` for the library's `Mix_Name`.
// clang-format off
#define PARTYDOOR_MIXER_FUNCTIONS(X)                                                     \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels)          \
    X(LoadWAV_RW) X(FreeChunk) X(LoadMUS_RW) X(FreeMusic) X(PlayChannel) X(HaltChannel)  \
    X(Playing) X(GetChunk) X(Volume) X(Pause) X(Resume) X(PlayMusic) X(HaltMusic)        \
    X(VolumeMusic) X(PauseMusic) X(ResumeMusic)
// clang-format on
#define PARTYDOOR_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    PARTYDOOR_MIXER_FUNCTIONS(PARTYDOOR_MIXER_MEMBER)
#undef PARTYDOOR_MIXER_MEMBER

    // The system's name of the mixer's library (the package's check finds it in the program).
    static constexpr char Soname[] = "libSDL2_mixer-2.0.so.0";

    // The mixer, loaded once for the whole program on the first call from any thread; null, with
    // a one-line reason (the same at every call), when the library or a function is missing.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
