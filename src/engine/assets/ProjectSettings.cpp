/*
 * Applies a loaded settings asset to the runtime; a failed load returns before either setting is
 * touched.
 */
#include "engine/assets/ProjectSettings.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

bool LoadProjectSettings(Runtime& runtime, const std::string& key) {
  auto settings = AssetDatabase::Load<ProjectSettings>(key);
  if (!settings) return false;
  std::vector<SceneManager::Entry> scenes;
  // "maps/intro.scene" becomes the entry named "intro", with the full key kept beside it.
  for (const std::string& scene : settings->Scenes)
    scenes.push_back({std::filesystem::path(scene).stem().string(), scene});
  runtime.Scenes().SetBuildList(std::move(scenes));
  Time::SetFixedDelta(settings->FixedTimeStep);
  return true;
}

}  // namespace engine
