#pragma once

#include <vector>

#include "bridge/time/TimeService.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Which effect a pool plays and how long each play lasts before the effect is reused.
struct ParticlePoolData {
  engine::Ref<engine::ParticleSystem> Particle;
  float LifeTime = 1;

  template <class D>
  static void Describe(D& d) {
    d.Field("Particle", &ParticlePoolData::Particle);
    d.Field("LifeTime", &ParticlePoolData::LifeTime).Range(0, 3600);
  }
};

struct PoolableParticle {
  float SpawnTime = 0;
  engine::Ref<engine::ParticleSystem> Particle;
};

namespace detail {

// First in, first out over one growing ring buffer: a steady stream of plays moves entries
// around without allocating.
class ParticleQueue {
 public:
  bool Empty() const { return _count == 0; }
  int Count() const { return _count; }
  PoolableParticle& Front() { return _items[_head]; }
  void PopFront();
  void PushBack(PoolableParticle item);
  // Room for `count` entries in all, so pushing up to that many allocates nothing.
  void Reserve(int count);

 private:
  std::vector<PoolableParticle> _items;
  size_t _head = 0;
  int _count = 0;
};

}  // namespace detail

// Copies of one particle effect, played where asked and taken back once their lifetime is
// over. Copies are never destroyed: they outlast levels and are reused oldest first.
class ParticlesPool {
 public:
  explicit ParticlesPool(const ParticlePoolData& data);

  // Plays a copy at `position`; null when the pool has no effect to copy.
  engine::ParticleSystem* Spawn(const engine::Vec3& position);
  // Takes back every copy whose lifetime is over.
  void Run();
  // Makes copies until `copies` wait in the pool, so plays in a level instantiate nothing.
  void Fill(int copies);

  int ActiveCount() const { return _active.Count(); }
  int InactiveCount() const { return _inactive.Count(); }

  engine::Ref<engine::ParticleSystem> Particle;
  float LifeTime = 1;
  // Set by ParticlePoolsRunner when the round starts.
  const bridge::TimeService* TimeService = nullptr;

 private:
  float Now() const { return TimeService ? TimeService->Time : 0.0f; }
  engine::ParticleSystem* MakeCopy(bool active = true);

  detail::ParticleQueue _inactive;
  detail::ParticleQueue _active;
  bool _warnedNoParticle = false;
};

}  // namespace game
