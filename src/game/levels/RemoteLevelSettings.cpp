/*
 * Reads two remote values for the levels from the running RemoteConfigManager or, without one,
 * from a default-built RemoteConfigDefaults. The manager is looked up at each call, so nothing is
 * cached here.
 */
#include "game/levels/RemoteLevelSettings.h"

#include "engine/core/Log.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace game {

namespace {

// Null when no manager runs; `key` only completes the warning and selects no value.
const services::RemoteConfigManager* Manager(const char* key) {
  const services::RemoteConfigManager* manager = services::RemoteConfigManager::Instance();
  if (!manager)
    engine::Log::Warning(std::string("Levels: no RemoteConfigManager is running; using the "
                                     "built-in ") +
                         key);
  return manager;
}

}  // namespace

int RemoteLevelFunnelId() {
  if (const auto* manager = Manager("level_funnel_id")) return manager->level_funnel_id();
  return services::RemoteConfigDefaults{}.default_level_funnel_id;
}

int RemoteLevelBalls() {
  if (const auto* manager = Manager("level_balls")) return manager->level_balls();
  return services::RemoteConfigDefaults{}.default_level_balls;
}

}  // namespace game
