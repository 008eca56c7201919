#include "engine/ui/Ui.h"

#include "engine/core/Runtime.h"

namespace engine {

UiHooks InstallUi(Runtime& runtime) {
  EventSystem::Current().Reset();
  UiHooks hooks;
  hooks.Routing =
      runtime.AddHook(Runtime::Phase::AfterUpdate, [] { EventSystem::Current().ProcessInput(); });
  hooks.Drawing = runtime.AddHook(Runtime::Phase::EndOfFrame, [] { UiRenderer::Submit(); });
  return hooks;
}

void UninstallUi(Runtime& runtime, const UiHooks& hooks) {
  runtime.RemoveHook(hooks.Routing);
  runtime.RemoveHook(hooks.Drawing);
  EventSystem::Current().Reset();
}

}  // namespace engine
