#pragma once

namespace engine {

class TypeRegistry;

// AudioSource, AudioClip (files of kind "clip"), AudioMixer (kind "mixer").
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
