#include "app/AppStartup.h"

#include "core/container/IContainer.h"
#include "core/storage/PrefsDataStorage.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace app {

namespace {
constexpr int kGameScene = 1;
}

void AppStartup::Install(core::IContainer& container) {
  auto storage = std::make_shared<core::PrefsDataStorage>();
  container.Bind<core::IKVStorage>(storage);

  engine::Object* saveObject = engine::Object::Create("[SaveService]");
  auto& saveService = saveObject->AddComponent<core::KVStorageSaveService>();
  saveService.KVStorage = storage;
  saveService.SaveLoads.clear();
  engine::DontDestroyOnLoad(saveObject);
  _saveService = &saveService;
}

void AppStartup::Start() {
  engine::Input::SetMultiTouchEnabled(false);
  for (auto& object : dontDestroyOnLoad)
    if (object) engine::DontDestroyOnLoad(object.Get());
  StartRoutine(LoadRoutine());
}

engine::Routine AppStartup::LoadRoutine() {
  co_await engine::WaitFor(engine::Runtime::Get().Scenes().LoadSceneAsync(kGameScene));
}

void AppStartup::LoadGame() { engine::Runtime::Get().Scenes().LoadSceneAsync(kGameScene); }

}  // namespace app
