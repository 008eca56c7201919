#pragma once

#include "engine/core/Behaviour.h"

namespace services {

// Shows the remote bubble_speech text on its object's 3-D text whenever enabled.
class DummyBubbleTextFromRemoteConfig : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace services
