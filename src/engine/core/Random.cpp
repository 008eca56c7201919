/*
 * Expands a 32-bit seed into four state words and advances them once per NextU32 call. Integer
 * ranges, unit values and float ranges all derive from NextU32, so they share one sequence.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
std::uint32_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Rng::Seed(std::uint32_t seed) {
  std::uint64_t state = seed;
  for (auto& s : _s) s = SplitMix(state);
}

std::uint32_t Rng::NextU32() {
  std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  std::uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int Rng::Range(int min, int max) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw by multiplication: for Range(0, 10), a draw of 0x80000000 gives 5.
  return static_cast<int>(min + static_cast<std::int64_t>((NextU32() * span) >> 32));
}

float Rng::Value() {
  return static_cast<float>(NextU32() / 4294967295.0);
}

float Rng::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
