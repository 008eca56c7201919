/*
 * Lends out copies of one particle effect through two queues: Spawn moves a copy from the inactive
 * queue to the active one, and Run moves it back when its time is up. Plays are queued in spawn
 * order and share one LifeTime, so Run can stop at the first copy still playing. Fill makes copies
 * ahead of time; Spawn makes one itself when none is waiting.
 */
#include "game/effects/ParticlesPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"

namespace game {

namespace detail {

void ParticleQueue::PopFront() {
  // The queue must not be empty, which Spawn and Run check first. Resetting the slot drops its
  // reference to the copy.
  _items[_head] = {};
  _head = (_head + 1) % _items.size();
  --_count;
}

void ParticleQueue::PushBack(PoolableParticle item) {
  if (static_cast<size_t>(_count) == _items.size())
    Reserve(_items.empty() ? 4 : static_cast<int>(_items.size()) * 2);
  // The write position wraps: with 8 slots, head 6 and count 3, the entry goes to slot 1.
  _items[(_head + _count) % _items.size()] = std::move(item);
  ++_count;
}

void ParticleQueue::Reserve(int count) {
  if (count <= static_cast<int>(_items.size())) return;
  // Unroll the ring into a bigger buffer, oldest first.
  std::vector<PoolableParticle> grown;
  grown.reserve(static_cast<size_t>(count));
  for (int i = 0; i < _count; ++i) grown.push_back(std::move(_items[(_head + i) % _items.size()]));
  // Indexing wraps at the vector's size, so the spare room has to be real elements and not just
  // reserved capacity.
  grown.resize(grown.capacity());
  _items = std::move(grown);
  _head = 0;
}

}  // namespace detail

ParticlesPool::ParticlesPool(const ParticlePoolData& data)
    : Particle(data.Particle), LifeTime(data.LifeTime) {}

engine::ParticleSystem* ParticlesPool::Spawn(const engine::Vec3& position) {
  engine::ParticleSystem* effect = nullptr;
  // A copy destroyed from outside (a scene torn down around it) is simply forgotten.
  while (!effect && !_inactive.Empty()) {
    effect = _inactive.Front().Particle.Get();
    _inactive.PopFront();
  }
  if (!effect) effect = MakeCopy();
  if (!effect) return nullptr;
  engine::Object& object = effect->GetObject();
  object.GetTransform().SetPosition(position);
  object.SetActive(true);
  effect->Play();
  _active.PushBack({Now(), effect});
  return effect;
}

void ParticlesPool::Run() {
  while (!_active.Empty()) {
    PoolableParticle& oldest = _active.Front();
    engine::ParticleSystem* effect = oldest.Particle.Get();
    // A copy destroyed from outside fails this test whatever its age, so it is dropped and does
    // not hold up those behind it.
    if (effect && Now() - oldest.SpawnTime <= LifeTime) return;
    // Moved out first, because PopFront resets the slot that oldest refers to.
    PoolableParticle expired = std::move(oldest);
    _active.PopFront();
    if (!effect) continue;
    effect->GetObject().SetActive(false);
    _inactive.PushBack(std::move(expired));
  }
}

void ParticlesPool::Fill(int copies) {
  // Either queue may hold all the copies at some moment, so both get room for the full number.
  _inactive.Reserve(copies);
  _active.Reserve(copies);
  // Made switched off, they wake (and draw their random seeds) when first played, as copies
  // made then would.
  while (_inactive.Count() + _active.Count() < copies) {
    engine::ParticleSystem* copy = MakeCopy(false);
    // Without a copy the count would not rise and the loop would not end.
    if (!copy) return;
    copy->ReserveParticles();
    _inactive.PushBack({Now(), copy});
  }
}

engine::ParticleSystem* ParticlesPool::MakeCopy(bool active) {
  const engine::ParticleSystem* original = Particle.Get();
  if (!original) {
    if (!_warnedNoParticle) engine::Log::Error("ParticlesPool: no particle effect to play");
    _warnedNoParticle = true;
    return nullptr;
  }
  engine::ParticleSystem* copy =
      active ? engine::Instantiate(*original) : engine::InstantiateInactive(*original);
  if (copy) engine::DontDestroyOnLoad(&copy->GetObject());
  return copy;
}

}  // namespace game
