#pragma once

// What other modules use of the UI: the canvas, its elements, pointer routing and the hooks
// that put the UI into the frame.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class Runtime;

// Puts the UI into the runtime's frame. Pointer routing runs in the AfterUpdate phase: input
// is latched by then whatever order devices were installed in, and clicks act on what Update
// left (their effects reach game systems in the next frame's Update). Layout and drawing run
// in the EndOfFrame phase, after everything has moved and before the renderer draws.
// Call once per runtime; the runtime's destruction drops the hooks.
struct UiHooks {
  int Routing = -1;
  int Drawing = -1;
};
UiHooks InstallUi(Runtime& runtime);
void UninstallUi(Runtime& runtime, const UiHooks& hooks);

}  // namespace engine
