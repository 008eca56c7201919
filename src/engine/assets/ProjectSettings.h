#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Runtime;

// The project file (assets/project.json): the build scenes in index order and the fixed step.
class ProjectSettings : public Asset {
 public:
  std::vector<std::string> Scenes;  // Scene asset keys; a scene's name is its file stem.
  float FixedTimeStep = 0.02f;

  template <class D>
  static void Describe(D& d) {
    d.Field("scenes", &ProjectSettings::Scenes);
    d.Field("fixedTimeStep", &ProjectSettings::FixedTimeStep);
  }
};

// Reads the project file and applies it: the runtime's build list and the fixed time step.
// On a bad file logs the one line and leaves both as they were; returns whether it applied.
bool LoadProjectSettings(Runtime& runtime, const std::string& key = "project.json");

}  // namespace engine
