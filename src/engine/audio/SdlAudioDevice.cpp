/*
 * Connects an SDL audio output to a VoiceMixer. Open starts the audio subsystem, opens the device,
 * builds the mixer for the format SDL granted and only then unpauses. From there SDL calls
 * Callback for each buffer it needs, and the mixer fills it.
 */
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/SystemLibraryScope.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  [[maybe_unused]] SystemLibraryScope systemLibraries;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio output unavailable: ") + SDL_GetError() + "; sound is off");
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // SDL hands this raw pointer back to Callback, so the object must stay at one address while the
  // device is open.
  want.userdata = device.get();
  // SDL may change the rate and channel count but not the sample format, so Callback can treat the
  // stream as floats.
  device->_device = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device->_device == 0) {
    Log::Warning(std::string("Audio output could not open: ") + SDL_GetError() + "; sound is off");
    // The destructor does nothing while _device is 0, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device opens paused, so the callback cannot run before the mixer exists.
  device->_mixer = std::make_unique<VoiceMixer>(have.freq, have.channels);
  SDL_PauseAudioDevice(device->_device, 0);
  Log::Info("Audio output: " + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) +
            " channels");
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (_device == 0) return;
  // Closing comes first: it ends the callbacks before the mixer member is destroyed.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
  SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  VoiceMixer& mixer = *static_cast<SdlAudioDevice*>(self)->_mixer;
  const int frames = bytes / static_cast<int>(sizeof(float)) / mixer.DeviceChannels();
  mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
