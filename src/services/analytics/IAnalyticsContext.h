#pragma once

#include <string>

namespace services {

// What the analytics provider reads from the game above it; the application binds it.
class IAnalyticsContext {
 public:
  virtual ~IAnalyticsContext() = default;
  // The engine object name of the selected slingshot's view; empty without one.
  virtual std::string SelectedSlingshotName() const = 0;
  // The number of levels in the level order the spawner chose; 0 before it has.
  virtual int CurrentNumOfLevels() const = 0;
};

}  // namespace services
