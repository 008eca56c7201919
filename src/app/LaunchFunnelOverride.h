#pragma once

#include <optional>

#include "game/levels/IFunnelOverride.h"

namespace app {

// The level order asked for on the command line (`--funnel N` or `--funnel test`), standing in
// for the debug menu's funnel toggle in development runs.
class LaunchFunnelOverride final : public game::IFunnelOverride {
 public:
  LaunchFunnelOverride(std::optional<int> funnel, bool testLevels)
      : _funnel(funnel), _testLevels(testLevels) {}

  std::optional<int> FunnelId() const override { return _funnel; }
  bool UseTestLevels() const override { return _testLevels; }

  // What this process was launched with; AppStartup binds it when either is set.
  static void SetForProcess(std::optional<int> funnel, bool testLevels);
  static const LaunchFunnelOverride& ForProcess();
  bool Any() const { return _funnel.has_value() || _testLevels; }

 private:
  std::optional<int> _funnel;
  bool _testLevels = false;
};

}  // namespace app
