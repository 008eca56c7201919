#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

// Two layers whose volumes pass through each other.
struct LayerPair {
  int LayerA = 0;
  int LayerB = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("layerA", &LayerPair::LayerA);
    d.Field("layerB", &LayerPair::LayerB);
  }
};

// The project's physics settings (assets/settings/physics.json), applied when the world of a
// runtime is created. Every pair of layers collides unless listed in IgnoredLayerPairs.
class PhysicsSettings : public Asset {
 public:
  static constexpr const char* DefaultKey = "settings/physics.json";

  Vec3 Gravity{0, -9.81f, 0};
  int DefaultSolverIterations = 6;
  float DefaultFriction = 0.6f;
  float DefaultBounciness = 0.0f;
  // Bodies slower than these (m/s, rad/s) for a while fall asleep.
  float SleepLinearVelocity = 0.2f;
  float SleepAngularVelocity = 0.25f;
  bool QueriesHitTriggers = true;
  std::vector<std::string> LayerNames;  // Index = layer; empty names are unnamed layers.
  std::vector<LayerPair> IgnoredLayerPairs;

  // Per layer, the bits of the layers it collides with.
  std::array<int, 32> CollisionMasks() const;
  // The layer called `name`, or -1.
  int NameToLayer(const std::string& name) const;

  // Drops out-of-range values with one log line each, keeping the defaults.
  void OnLoaded() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("gravity", &PhysicsSettings::Gravity);
    d.Field("defaultSolverIterations", &PhysicsSettings::DefaultSolverIterations);
    d.Field("defaultFriction", &PhysicsSettings::DefaultFriction);
    d.Field("defaultBounciness", &PhysicsSettings::DefaultBounciness);
    d.Field("sleepLinearVelocity", &PhysicsSettings::SleepLinearVelocity);
    d.Field("sleepAngularVelocity", &PhysicsSettings::SleepAngularVelocity);
    d.Field("queriesHitTriggers", &PhysicsSettings::QueriesHitTriggers);
    d.Field("layerNames", &PhysicsSettings::LayerNames);
    d.Field("ignoredLayerPairs", &PhysicsSettings::IgnoredLayerPairs);
  }
};

}  // namespace engine
