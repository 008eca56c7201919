#include "ui/debug/DebugMenuSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "game/world/StateFactory.h"

namespace gameui {

void DebugMenuSystem::Run(ecs::Systems&) {
  if (_signals.IsEmpty()) return;
  const int level = _signals.Get<game::SetNewLevelSignal>(_signals.First()).Level;
  // The funnel takes the stored level modulo its length; a negative one would index before it.
  if (level < 0) {
    engine::Log::Error("DebugMenuSystem: level " + std::to_string(level) +
                       " does not exist; no jump");
    return;
  }
  _progression->CurrentLevel = level;
  game::StateFactory::CreateState<game::NextLevelState>(*_world);
  _progression->Save();
}

}  // namespace gameui
