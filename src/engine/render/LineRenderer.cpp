/*
 * Checks counts and indices before they reach the point list: a bad write is logged and dropped, a
 * bad count becomes 0, and a bad read quietly gives the origin.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Error("LineRenderer on " + GetObject().Name() + ": position count " +
               std::to_string(count) + " is negative; using 0");
    count = 0;
  }
  _positions.resize(static_cast<std::size_t>(count), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= PositionCount()) {
    // Without points no index is valid, and the range reads 0..-1.
    Log::Error("LineRenderer on " + GetObject().Name() + ": position index " +
               std::to_string(index) + " outside 0.." + std::to_string(PositionCount() - 1));
    return;
  }
  _positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vec3(0);
  return _positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
