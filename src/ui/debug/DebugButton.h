#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace gameui {

// A hidden button: pressTarget taps in a row open the debug window, and the count starts over.
class DebugButton final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("pressTarget", &DebugButton::pressTarget);
  }

  std::int32_t pressTarget = 10;
  std::int32_t pressCount = 0;

  void Start() override;
  void OnDestroy() override;
  void Count();

 private:
  int _token = 0;
};

}  // namespace gameui
