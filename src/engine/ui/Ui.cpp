/*
 * Ties pointer routing and UI drawing to the runtime's frame for as long as the module lives.
 */
#include "engine/ui/Ui.h"

namespace engine {

UiModule::UiModule(Runtime& runtime, bool inFrame) : _runtime(runtime) {
  if (!inFrame) return;
  _routing = runtime.AddHook(Runtime::Phase::AfterUpdate, HookOrder::UiRouting,
                             [this] { _events.ProcessInput(); });
  _drawing = runtime.AddHook(Runtime::Phase::EndOfFrame, HookOrder::UiDrawing,
                             [] { UiRenderer::Submit(); });
}

UiModule::~UiModule() {
  // The routing hook captures this module, so it must not outlive it.
  _runtime.RemoveHook(_routing);
  _runtime.RemoveHook(_drawing);
}

}  // namespace engine
