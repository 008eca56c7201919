#pragma once

#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Turns every visible canvas element into screen quads, back to front: root canvases by sort
// order, then hierarchy order (later siblings in front). The buffer is reused frame to frame.
class UiRenderer {
 public:
  // Lays out the canvases and builds this frame's quads.
  static const std::vector<UiQuad>& Build();
  // Builds and hands the quads to the installed render device.
  static void Submit();
};

}  // namespace engine
