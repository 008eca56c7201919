#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/Wav.h"

namespace engine {

// A sound loaded from a WAV file. As an asset ("kind": "clip") it names its file with "file",
// a path under the asset root ("sounds/hit.wav"), and reads it once loaded.
class AudioClip : public Asset {
 public:
  AudioClip() = default;
  explicit AudioClip(PcmSound sound) : _sound(std::move(sound)) {}

  // A clip of the WAV file at `path` (relative paths start at the asset root). A file that
  // cannot be read is logged and gives a silent clip of length 0.
  static std::shared_ptr<AudioClip> FromFile(const std::string& path);
  bool LoadFile(const std::string& path);

  float Length() const { return _sound.Seconds(); }
  int Frequency() const { return _sound.SampleRate; }
  int Channels() const { return _sound.Channels; }
  int SampleFrames() const { return _sound.Frames(); }
  const PcmSound& Sound() const { return _sound; }
  const std::string& File() const { return _file; }

  void OnLoaded() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("file", &AudioClip::_file);
  }

 private:
  std::string _file;
  PcmSound _sound{22050, 1, {}};
};

}  // namespace engine
