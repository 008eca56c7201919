#pragma once

#include <memory>
#include <vector>

#include "core/container/AMonoInstaller.h"
#include "core/storage/KVStorageSaveService.h"
#include "engine/routines/Routine.h"

namespace app {

// The composition root: as an installer of the project container it binds every
// application-wide service in a fixed order; once running it loads the game scene.
class AppStartup final : public core::AMonoInstaller {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("dontDestroyOnLoad", &AppStartup::dontDestroyOnLoad);
  }

  void Install(core::IContainer& container) override;
  void Start() override;

  // Available to events wired in scene data; nothing in the game calls them.
  void LoadGame();
  void InitCallback() { LoadGame(); }

  core::KVStorageSaveService* SaveService() const { return _saveService.Get(); }

  std::vector<engine::Ref<engine::Object>> dontDestroyOnLoad;

 private:
  engine::Routine LoadRoutine();

  engine::Ref<core::KVStorageSaveService> _saveService;
};

}  // namespace app
