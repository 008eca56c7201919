/*
 * Registers the audio types for reflection, tying the two assets to their kind names.
 * ExposedParameter is the element type of the mixer's parameter list.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Struct<ExposedParameter>("ExposedParameter");
  registry.Asset<AudioClip>("AudioClip", "clip");
  registry.Asset<AudioMixer>("AudioMixer", "mixer");
  registry.Component<AudioSource>("AudioSource");
}

}  // namespace engine
