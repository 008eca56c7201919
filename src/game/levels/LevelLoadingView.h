#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What covers the screen while a level loads.
class LevelLoadingView : public engine::Behaviour {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // `progress` runs from 0 to 1.
  virtual void RecordProgress(float progress) = 0;
};

}  // namespace game
