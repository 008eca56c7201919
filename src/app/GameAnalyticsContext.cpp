/*
 * Answers analytics queries from the inventory and the active scene, with an empty name or zero
 * when there is nothing to read.
 */
#include "app/GameAnalyticsContext.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace app {

std::string GameAnalyticsContext::SelectedSlingshotName() const {
  const engine::Object* view = _inventory ? _inventory->SelectedSlingshot.Get() : nullptr;
  return view ? view->Name() : std::string();
}

// Searches the scene's roots only while `_spawner` is empty, then reuses the one found.
int GameAnalyticsContext::CurrentNumOfLevels() const {
  if (!_spawner)
    if (engine::Scene* scene = engine::Runtime::Get().Scenes().ActiveScene())
      for (const auto& root : scene->Roots())
        if (auto* found = root->GetComponentInChildren<game::LevelSpawnerProvider>(true)) {
          _spawner = found;
          break;
        }
  return _spawner ? _spawner->CurrentNumOfLevels : 0;
}

}  // namespace app
