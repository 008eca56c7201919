/*
 * Gives the audio module its device, replacing null with a NullAudioDevice so Device() has
 * something to dereference.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<IAudioDevice> device)
    : _device(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioModule::~AudioModule() = default;

}  // namespace engine
