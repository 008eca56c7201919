/*
 * Checks the level configuration once it has loaded and logs each gap as an error, changing
 * nothing.
 */
#include "game/levels/ConfigLevels.h"

#include "engine/core/Log.h"

namespace game {

void ConfigLevels::OnLoaded() {
  if (_useTestLevels && !_testFunnel)
    engine::Log::Error("ConfigLevels " + Key() + ": _useTestLevels is set but _testFunnel is none");
  // An empty list counts as an error only while the test levels are off.
  if (!_useTestLevels && _levelFunnels.empty())
    engine::Log::Error("ConfigLevels " + Key() + ": _levelFunnels is empty");
  for (size_t i = 0; i < _levelFunnels.size(); ++i)
    if (!_levelFunnels[i])
      engine::Log::Error("ConfigLevels " + Key() + ": _levelFunnels[" + std::to_string(i) +
                         "] is none");
}

}  // namespace game
