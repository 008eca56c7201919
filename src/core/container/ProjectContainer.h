#pragma once

#include "core/container/MonoContainer.h"

namespace core {

// The container of the whole run: its object persists across scene loads, and the last one
// installed is reachable from everywhere.
class ProjectContainer : public MonoContainer {
 public:
  ~ProjectContainer() override;

  static ProjectContainer* Instance() { return _instance; }

  // Becomes the instance and makes its object persistent before the installers run, so they
  // can already reach it.
  void Install() override;

 protected:
  // The top is the authored `_topContainer` (normally none), whatever the custom flag says.
  void CreateContainer() override;

 private:
  static inline ProjectContainer* _instance = nullptr;
};

}  // namespace core
