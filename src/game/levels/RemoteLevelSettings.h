#pragma once

namespace game {

// The remote values levels depend on; the built-in defaults when no remote-config manager runs.
int RemoteLevelFunnelId();
int RemoteLevelBalls();

}  // namespace game
