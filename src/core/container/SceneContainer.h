#pragma once

#include "core/container/MonoContainer.h"

namespace core {

// The container of the game scene; falls back to the project container. The last one
// installed is reachable from everywhere.
class SceneContainer : public MonoContainer {
 public:
  ~SceneContainer() override;

  static SceneContainer* Instance() { return _instance; }

  // Becomes the instance before the installers run, so they can already reach it.
  void Install() override;

 protected:
  void CreateContainer() override;

 private:
  static inline SceneContainer* _instance = nullptr;
};

}  // namespace core
