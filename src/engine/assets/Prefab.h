#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
namespace detail {
class TreeBuilder;
}

// An asset holding an object tree read from a file. Its objects are templates: they keep their
// authored activity but sit under an inactive holder outside every live scene, so they never
// receive callbacks. Instantiate copies them.
class ObjectTree : public Asset {
 public:
  ObjectTree();
  ~ObjectTree() override;

  // The file's top-level objects, in file order.
  const std::vector<Object*>& Roots() const { return _roots; }

 private:
  friend class detail::TreeBuilder;
  Object& Holder() { return *_holder; }

  std::unique_ptr<Scene> _store;
  Object* _holder = nullptr;
  std::vector<Object*> _roots;
};

// A "kind": "prefab" file: one root object with its children.
class Prefab final : public ObjectTree {
 public:
  Object* Root() const { return Roots().empty() ? nullptr : Roots().front(); }
};

// A "kind": "scene" file: the root objects of a scene.
class SceneAsset final : public ObjectTree {
 public:
  // Copies every root into `scene`, wiring references across roots before any of them wakes.
  std::vector<Object*> InstantiateInto(Scene& scene) const;
};

}  // namespace engine
