#pragma once

#include "engine/core/Behaviour.h"

namespace bridge {

// Destroys its own object (and everything below it) LifeTime seconds after creation.
class DestroyInTime final : public engine::Behaviour {
 public:
  float LifeTime = 1;

  template <class D>
  static void Describe(D& d) {
    d.Field("LifeTime", &DestroyInTime::LifeTime).Range(0, 3600);
  }

  void Awake() override;
};

}  // namespace bridge
