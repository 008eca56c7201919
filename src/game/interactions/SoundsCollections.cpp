/*
 * Picks a clip by random index, checking for an empty list first, when no index is valid.
 */
#include "game/interactions/SoundsCollections.h"

#include "engine/core/Random.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundsCollections::GetRandom() const {
  if (Clips.empty()) return nullptr;
  return Clips[engine::Random::Range(0, static_cast<int>(Clips.size()))];
}

}  // namespace game
