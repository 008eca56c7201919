#pragma once

// What other modules use of the UI: the canvas, its elements, pointer routing and the module
// that puts the UI into the frame.

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// The runtime's UI: its event system, its enabled canvases and the buffer its quads are built
// in. In the frame, pointer routing runs in the AfterUpdate phase: input is latched by then,
// and clicks act on what Update left (their effects reach game systems in the next frame's
// Update). Layout and drawing run in the EndOfFrame phase, after everything has moved and
// before the renderer draws.
class UiModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Ui;
  // Without `inFrame` nothing runs by itself: tests drive routing and drawing by hand.
  explicit UiModule(Runtime& runtime, bool inFrame = true);
  ~UiModule() override;
  UiModule(const UiModule&) = delete;
  UiModule& operator=(const UiModule&) = delete;

  EventSystem& Events() { return _events; }

  struct EnabledCanvas {
    Canvas* Item;
    unsigned long long Order;
  };
  // In the order they were enabled; the root canvases are sorted out of it every frame.
  std::vector<EnabledCanvas> Canvases;
  unsigned long long EnableCount = 0;
  std::vector<Canvas*> Roots;
  std::vector<UiQuad> Quads;

 private:
  Runtime& _runtime;
  EventSystem _events;
  int _routing = 0;
  int _drawing = 0;
};

}  // namespace engine
