#pragma once

#include <optional>
#include <string>

#include "game/levels/IFunnelOverride.h"

namespace gameui {

// The debug window's level-order override: while its toggle is on, the funnel is the number
// in its field. Launched with `--funnel`, it starts switched on with that number.
class DebugFunnelOverride final : public game::IFunnelOverride {
 public:
  DebugFunnelOverride(std::optional<int> launchFunnel, bool testLevels);

  // The typed number while switched on; text that is no number leaves the remote funnel (said
  // once per text).
  std::optional<int> FunnelId() const override;
  bool UseTestLevels() const override { return _testLevels; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  const std::string& FunnelText() const { return _text; }
  void SetFunnelText(std::string text);

 private:
  bool _enabled = false;
  bool _testLevels = false;
  std::string _text;
  mutable bool _badTextLogged = false;
};

}  // namespace gameui
