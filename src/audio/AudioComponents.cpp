/*
 * Registers the sound components under the names that layouts use, including the engine's own
 * AudioPlayer, which needs registering like the rest.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioPooler.h"
#include "audio/MenuAudioPooller.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/ComponentRegistry.h"

void AudioComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<AudioPooler>("AudioPooler");
    registry.Register<MenuAudioPooller>("MenuAudioPooller");
    registry.Register<engine::AudioPlayer>("AudioPlayer");
}
