/*
 * Fills a clip's samples from a WAV file, either directly by path or in OnLoaded once the asset's
 * file name is known. A failed read is logged and leaves no samples, which the devices refuse to
 * play.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->LoadFile(path);
  return clip;
}

bool AudioClip::LoadFile(const std::string& path) {
  _file = path;
  std::filesystem::path file(path);
  if (file.is_relative()) file = AssetDatabase::PathOf(path);
  PcmSound sound;
  std::string error;
  if (!ReadWavFile(file.string(), sound, error)) {
    const std::string owner = Key().empty() ? std::string() : " (clip " + Key() + ")";
    Log::Error("Audio file " + file.string() + owner + ": " + error + "; the clip is silent");
    // Only the samples go; the rate and channel count keep their earlier values.
    _sound.Samples.clear();
    return false;
  }
  _sound = std::move(sound);
  return true;
}

void AudioClip::OnLoaded() {
  if (_file.empty()) {
    Log::Error("Audio clip " + Key() + " names no \"file\"; the clip is silent");
    return;
  }
  LoadFile(_file);
}

}  // namespace engine
