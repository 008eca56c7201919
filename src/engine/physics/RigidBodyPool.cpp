#include "engine/physics/RigidBodyPool.h"

#include <cassert>
#include <new>

namespace engine::detail {

void PooledBodyDeleter::operator()(btRigidBody* body) const {
  if (Pool) Pool->Release(body);
}

RigidBodyPool::~RigidBodyPool() {
  // A body outliving its pool would point into freed memory.
  assert(_live == 0);
}

PooledBody RigidBodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
  if (!_free) {
    auto& block = _blocks.emplace_back(std::make_unique<Slot[]>(kBlockBodies));
    // Handed out from the start of the block, so bodies made in a row lie in a row.
    for (size_t i = kBlockBodies; i-- > 0;) {
      block[i].NextFree = _free;
      _free = &block[i];
    }
  }
  Slot* slot = _free;
  _free = slot->NextFree;
  ++_live;
  return PooledBody(new (slot->Body) btRigidBody(info), PooledBodyDeleter{this});
}

void RigidBodyPool::Release(btRigidBody* body) {
  body->~btRigidBody();
  auto* slot = reinterpret_cast<Slot*>(body);
  slot->NextFree = _free;
  _free = slot;
  --_live;
}

}  // namespace engine::detail
