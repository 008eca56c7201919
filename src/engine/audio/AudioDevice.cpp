#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

NullAudioDevice fallback;
IAudioDevice* installed = &fallback;

}  // namespace

IAudioDevice& Audio::Device() {
  return *installed;
}
void Audio::SetDevice(IAudioDevice* device) {
  installed = device ? device : &fallback;
}

}  // namespace engine
