/*
 * Repairs loaded physics settings and turns them into the forms the world uses. OnLoaded replaces
 * or drops bad values in place, logging as it goes; CollisionMasks then builds the layer matrix
 * that PhysicsWorld::ApplySettings copies.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsLayer(int layer) {
  return layer >= 0 && layer < 32;
}

}  // namespace

std::array<int, 32> PhysicsSettings::CollisionMasks() const {
  std::array<int, 32> masks;
  masks.fill(~0);
  for (const LayerPair& pair : IgnoredLayerPairs) {
    // The list is public and may change after OnLoaded, so the range is checked again before
    // indexing and shifting.
    if (!IsLayer(pair.LayerA) || !IsLayer(pair.LayerB)) continue;
    // Both rows change to keep the matrix symmetric: the pair 3 and 5 clears bit 5 of mask 3 and
    // bit 3 of mask 5.
    masks[pair.LayerA] &= ~static_cast<int>(1u << pair.LayerB);
    masks[pair.LayerB] &= ~static_cast<int>(1u << pair.LayerA);
  }
  return masks;
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < LayerNames.size() && i < 32; ++i)
    if (LayerNames[i] == name) return static_cast<int>(i);
  return -1;
}

void PhysicsSettings::OnLoaded() {
  auto complain = [this](const std::string& path, const std::string& expected) {
    Log::Error(Key() + " at " + path + ": " + expected);
  };
  if (!std::isfinite(Gravity.x) || !std::isfinite(Gravity.y) || !std::isfinite(Gravity.z)) {
    complain("/gravity", "expected finite numbers; using (0, -9.81, 0)");
    Gravity = {0, -9.81f, 0};
  }
  if (DefaultSolverIterations < 1) {
    complain("/defaultSolverIterations",
             "expected at least 1, got " + std::to_string(DefaultSolverIterations) + "; using 6");
    DefaultSolverIterations = 6;
  }
  // The negated comparison also catches NaN. One bad speed resets both.
  if (!(SleepLinearVelocity >= 0) || !(SleepAngularVelocity >= 0)) {
    complain("/sleepLinearVelocity", "expected speeds of 0 or more; using 0.2 and 0.25");
    SleepLinearVelocity = 0.2f;
    SleepAngularVelocity = 0.25f;
  }
  if (LayerNames.size() > 32) {
    complain("/layerNames", "expected at most 32 names, got " + std::to_string(LayerNames.size()) +
                                "; the rest are ignored");
    LayerNames.resize(32);
  }
  std::vector<LayerPair> kept;
  for (size_t i = 0; i < IgnoredLayerPairs.size(); ++i) {
    const LayerPair& pair = IgnoredLayerPairs[i];
    if (IsLayer(pair.LayerA) && IsLayer(pair.LayerB)) {
      kept.push_back(pair);
      continue;
    }
    // The index is the pair's place in the loaded list, since survivors are gathered separately.
    complain("/ignoredLayerPairs/" + std::to_string(i),
             "expected layers in 0..31, got " + std::to_string(pair.LayerA) + " and " +
                 std::to_string(pair.LayerB) + "; the pair is ignored");
  }
  IgnoredLayerPairs = std::move(kept);
}

}  // namespace engine
