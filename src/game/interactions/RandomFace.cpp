#include "game/interactions/RandomFace.h"

#include "engine/core/Random.h"

namespace game {

namespace {

// Slot by slot: faces flip all round long, and a copied material list would allocate each time.
void PutRandom(engine::RendererComponent& renderer, int slot,
               const std::vector<std::shared_ptr<engine::Material>>& choices) {
  if (choices.empty() || slot < 0) return;
  renderer.SetMaterial(static_cast<size_t>(slot),
                       choices[engine::Random::Range(0, static_cast<int>(choices.size()))]);
}

}  // namespace

void RandomFace::DoFlip() {
  engine::RendererComponent* renderer = Renderer.Get();
  if (!renderer) return;
  PutRandom(*renderer, MouthsMaterialID, Mouths);
  PutRandom(*renderer, EyeMaterialID, Eyes);
}

}  // namespace game
