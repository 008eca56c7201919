#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/effects/ParticlesPool.h"

namespace game {

// The round's particle effects: the pooled puff and the confetti template.
class ParticlesCollection final : public engine::Asset {
 public:
  engine::Ref<engine::Object> ConfettiParticles;
  // Filled by Init.
  std::shared_ptr<ParticlesPool> PoofParticle;
  std::vector<std::shared_ptr<ParticlesPool>> Pools;

  // Fresh pools for a new assembly of the round's systems.
  void Init();

  template <class D>
  static void Describe(D& d) {
    d.Field("_poofParticle", &ParticlesCollection::_poofParticle);
    d.Field("ConfettiParticles", &ParticlesCollection::ConfettiParticles);
  }

 private:
  ParticlePoolData _poofParticle;
};

}  // namespace game
