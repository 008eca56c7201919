/*
 * Builds the puff's pool and lists it in Pools, replacing those of an earlier call.
 */
#include "game/effects/ParticlesCollection.h"

namespace game {

void ParticlesCollection::Init() {
  PoofParticle = std::make_shared<ParticlesPool>(_poofParticle);
  Pools = {PoofParticle};
}

}  // namespace game
