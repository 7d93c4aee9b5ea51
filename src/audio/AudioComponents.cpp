#include "audio/AudioComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "audio/AudioPooler.h"

void AudioComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<AudioPooler>("AudioPooler");
}
