#include "engine/platform/sdl/MixerLibrary.h"

#include "engine/platform/sdl/SharedLibrary.h"

namespace engine {

namespace {

// The library and its functions, found when first asked for.
struct Loaded {
    Loaded() {
        if (!library.Open(MixerLibrary::Soname, error)) {
            return;
        }
#define PARTYDOOR_MIXER_FIND(name)                                                      \
    if (error.empty()) {                                                                \
        functions.name =                                                                \
            reinterpret_cast<decltype(&Mix_##name)>(library.Find("Mix_" #name, error)); \
    }
        PARTYDOOR_MIXER_FUNCTIONS(PARTYDOOR_MIXER_FIND)
#undef PARTYDOOR_MIXER_FIND
    }

    SharedLibrary library;
    MixerLibrary functions;
    std::string error;  // empty once every function is found
};

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static const Loaded loaded;
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace engine
