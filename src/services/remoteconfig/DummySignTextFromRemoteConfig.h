#pragma once

#include "engine/core/Behaviour.h"

namespace services {

// Shows the remote sign_speech text on its object's 3-D text whenever enabled.
class DummySignTextFromRemoteConfig : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace services
