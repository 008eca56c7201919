#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// Draws the world's particle systems of one layer inside the UI, where its object stands in
// the canvas: each particle where the main camera sees it, as large as it looks from there.
// A celebration then shows in front of the dimmed backdrop it plays over rather than under
// it; the main camera leaves that layer out, so nothing draws twice.
class UiParticles : public Graphic {
 public:
  // The layer whose particle systems it draws.
  int Layer = 5;

  // It covers its whole rectangle but catches no pointer.
  UiParticles() { RaycastTarget = false; }

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("layer", &UiParticles::Layer);
  }

  void Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) override;
};

}  // namespace engine
