#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"

namespace game {

// A set of interchangeable clips, one picked at random per play.
class SoundsCollections final : public engine::Asset {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;

  // A uniformly chosen clip; null when there is none.
  std::shared_ptr<engine::AudioClip> GetRandom() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("Clips", &SoundsCollections::Clips);
  }
};

}  // namespace game
