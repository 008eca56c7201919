/*
 * Defines small asset, component and struct types that give the asset tests a field of each kind
 * they need to load, reference or break. Each Describe ties JSON keys to members, and
 * RegisterAssetTestTypes gives the types the names that files use in "type". Members left out of
 * Describe are filled by callbacks, so tests can see whether those ran.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace assettest {

struct TestConfig : engine::Asset {
  int Value = 0;
  std::string Label;
  // Points to the same type, so config files can form chains and also cycles.
  std::shared_ptr<TestConfig> Next;
  bool Loaded = false;
  void OnLoaded() override { Loaded = true; }

  template <class D>
  static void Describe(D& d) {
    d.Field("value", &TestConfig::Value);
    d.Field("label", &TestConfig::Label);
    d.Field("next", &TestConfig::Next);
  }
};

class Mover : public engine::Behaviour {
 public:
  float Speed = 0;
  int Wheels = 4;
  std::vector<float> Gears;
  // Counts calls instead of setting a flag, so a second Awake is noticeable.
  int Awakes = 0;
  void Awake() override { ++Awakes; }

  template <class D>
  static void Describe(D& d) {
    d.Field("speed", &Mover::Speed);
    d.Field("wheels", &Mover::Wheels).Range(0, 8);
    // The range applies to each element: in [1, 2, 0.25] the error is reported at index 2.
    d.Field("gears", &Mover::Gears).Range(0.5, 4);
  }
};

struct Nested {
  std::string Label;
  engine::Ref<engine::Object> Target;

  template <class D>
  static void Describe(D& d) {
    d.Field("label", &Nested::Label);
    d.Field("target", &Nested::Target);
  }
};

// Holds one field of every reference flavour, and notes whether they were set before Awake.
class Holder : public engine::Behaviour {
 public:
  int Count = 0;
  std::shared_ptr<TestConfig> Config;
  engine::Ref<engine::Object> Target;
  engine::Ref<Mover> MoverRef;
  engine::Ref<Holder> Self;
  std::vector<engine::Ref<engine::Object>> Targets;
  engine::Color Tint;
  Nested Nest;
  bool WiredAtAwake = false;

  // True only if both references are set, so a Holder whose file omits either one stays false.
  void Awake() override { WiredAtAwake = Target && MoverRef; }

  template <class D>
  static void Describe(D& d) {
    d.Field("count", &Holder::Count);
    d.Field("config", &Holder::Config);
    d.Field("target", &Holder::Target);
    d.Field("mover", &Holder::MoverRef);
    d.Field("self", &Holder::Self);
    d.Field("targets", &Holder::Targets);
    d.Field("tint", &Holder::Tint);
    // Keys need not match member names: Nest is read from "nested" and MoverRef from "mover".
    d.Field("nested", &Holder::Nest);
  }
};

// A component no one registered: copies skip it.
class Unlisted : public engine::Behaviour {};

inline void RegisterAssetTestTypes() {
  auto& r = engine::TypeRegistry::Instance();
  engine::RegisterAssetTypes(r);
  r.Asset<TestConfig>("TestConfig");
  r.Component<Mover>("Mover");
  r.Component<Holder>("Holder");
  r.Struct<Nested>("Nested");
}

}  // namespace assettest
