#pragma once

#include <string>
#include <vector>

#include "engine/audio/Wav.h"

namespace sfxgen {

struct Sound {
  std::string Name;  // File name without ".wav".
  engine::PcmSound Pcm;
};

// Every sound effect of the game, in a fixed order.
std::vector<Sound> MakeAll();

}  // namespace sfxgen
