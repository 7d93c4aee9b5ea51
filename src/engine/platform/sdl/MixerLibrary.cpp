/*
 * Looks up each function on the mixer's list under its Mix_ name and stores it in the field of the
 * same name, so a new list entry needs nothing here.
 */
#include "engine/platform/sdl/MixerLibrary.h"

#include "engine/platform/sdl/SharedLibrary.h"

namespace engine {

namespace {

void Fill(const SharedLibrary& library, MixerLibrary& mix, std::string& error) {
#define PARTYDOOR_MIXER_FIND(name) library.Find(mix.name, "Mix_" #name, error);
    PARTYDOOR_MIXER_FUNCTIONS(PARTYDOOR_MIXER_FIND)
#undef PARTYDOOR_MIXER_FIND
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce<MixerLibrary>(Soname, &Fill, error);
}

}  // namespace engine
