#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

// A small, fast, seedable generator (xoshiro128**) so runs repeat for a given seed.
class Rng {
 public:
  explicit Rng(std::uint32_t seed = 0x5EED1234u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextU32();
  // [min, max) for integers; min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  float Value();  // [0, 1]

 private:
  std::uint32_t _s[4];
};

// The runtime's generator, seeded from its options.
class RandomSource final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Random;
  explicit RandomSource(std::uint32_t seed) : Generator(seed) {}
  Rng Generator;
};

// The random source the game draws from: the current runtime's.
class Random {
 public:
  static void InitState(std::uint32_t seed) { Instance().Seed(seed); }
  static int Range(int min, int max) { return Instance().Range(min, max); }
  static float Range(float min, float max) { return Instance().Range(min, max); }
  static float Value() { return Instance().Value(); }
  static Rng& Instance() { return Runtime::Current<RandomSource>().Generator; }
};

}  // namespace engine
