#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace gameui {

// Spinning rays: each image fades in (to its authored alpha) when enabled and turns about its
// forward axis, later images faster.
class RotateImages : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> images;

  template <class D>
  static void Describe(D& d) {
    d.Field("images", &RotateImages::images);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<float> _alphas;
};

}  // namespace gameui
