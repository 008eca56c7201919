/*
 * Redraws each band as a straight line between two world positions, skipping a band whose renderer
 * or either end is missing.
 */
#include "game/shooting/SlinghshotModelLine.h"

namespace game {

namespace {

void Stretch(engine::LineRenderer* line, const engine::TransformRef& from,
             const engine::TransformRef& to) {
  if (!line || !from || !to) return;
  // Indices 0 and 1 written below need exactly two points.
  if (line->PositionCount() != 2) line->SetPositionCount(2);
  line->SetPosition(0, from->Position());
  line->SetPosition(1, to->Position());
}

}  // namespace

void SlinghshotModelLine::LateUpdate() {
  Stretch(LeftLR.Get(), LeftStartSpot, LeftEndPos);
  Stretch(RightLR.Get(), RightStartSpot, RightEndPos);
}

}  // namespace game
