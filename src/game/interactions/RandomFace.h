#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RendererComponent.h"

namespace game {

// Swaps a dummy's eyes and mouth for random ones; the dummy's animations call DoFlip.
class RandomFace final : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Material>> Eyes;
  std::vector<std::shared_ptr<engine::Material>> Mouths;
  engine::Ref<engine::RendererComponent> Renderer;
  int MouthsMaterialID = 0;
  int EyeMaterialID = 0;

  void DoFlip();

  template <class D>
  static void Describe(D& d) {
    d.Field("Eyes", &RandomFace::Eyes);
    d.Field("Mouths", &RandomFace::Mouths);
    d.Field("Renderer", &RandomFace::Renderer);
    d.Field("MouthsMaterialID", &RandomFace::MouthsMaterialID);
    d.Field("EyeMaterialID", &RandomFace::EyeMaterialID);
  }
};

}  // namespace game
