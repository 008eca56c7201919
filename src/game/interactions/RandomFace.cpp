#include "game/interactions/RandomFace.h"

#include "engine/core/Random.h"

namespace game {

namespace {

void PutRandom(std::vector<std::shared_ptr<engine::Material>>& slots, int slot,
               const std::vector<std::shared_ptr<engine::Material>>& choices) {
  if (choices.empty() || slot < 0) return;
  if (static_cast<size_t>(slot) >= slots.size()) slots.resize(slot + 1);
  slots[slot] = choices[engine::Random::Range(0, static_cast<int>(choices.size()))];
}

}  // namespace

void RandomFace::DoFlip() {
  engine::RendererComponent* renderer = Renderer.Get();
  if (!renderer) return;
  std::vector<std::shared_ptr<engine::Material>> slots = renderer->Materials();
  PutRandom(slots, MouthsMaterialID, Mouths);
  PutRandom(slots, EyeMaterialID, Eyes);
  renderer->SetMaterials(std::move(slots));
}

}  // namespace game
