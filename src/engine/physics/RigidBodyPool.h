#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

class RigidBodyPool;

// Returns a pooled body to its pool.
struct PooledBodyDeleter {
  RigidBodyPool* Pool = nullptr;
  void operator()(btRigidBody* body) const;
};
using PooledBody = std::unique_ptr<btRigidBody, PooledBodyDeleter>;

// Rigid bodies of one world side by side in blocks. Bullet walks every body of the world
// several times a step; bodies allocated one by one end up apart, among everything else
// made when a level loads, and those walks then touch twice the memory.
class RigidBodyPool {
 public:
  RigidBodyPool() = default;
  RigidBodyPool(const RigidBodyPool&) = delete;
  RigidBodyPool& operator=(const RigidBodyPool&) = delete;
  ~RigidBodyPool();

  PooledBody Make(const btRigidBody::btRigidBodyConstructionInfo& info);

 private:
  friend struct PooledBodyDeleter;
  static constexpr size_t kBlockBodies = 64;
  // A slot holds a body, or while free the next free slot.
  union alignas(btRigidBody) Slot {
    Slot* NextFree;
    unsigned char Body[sizeof(btRigidBody)];
  };

  void Release(btRigidBody* body);

  std::vector<std::unique_ptr<Slot[]>> _blocks;
  Slot* _free = nullptr;
  size_t _live = 0;
};

}  // namespace engine::detail
