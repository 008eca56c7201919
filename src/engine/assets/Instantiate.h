#pragma once

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Prefab;
class Scene;

// Copies of objects through their described fields. A copy is built with its root inactive,
// every field copied and every reference into the copied tree re-pointed to the copy
// (references outside it are kept); then the root takes the original's activity, so Awake and
// OnEnable see a wired tree. Without a parent the copy becomes a root of the active scene;
// with one it keeps the original's local transform under it.
Object* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
Object* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                    Transform* parent = nullptr);
Object* Instantiate(const Object& original, Transform* parent = nullptr);
Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                    Transform* parent = nullptr);

namespace detail {
// Copies `original`'s whole object and returns the copy's counterpart of `component`; the
// copy is left switched off when `activate` is false.
Behaviour* InstantiateComponent(const Behaviour& component, Transform* parent,
                                bool activate = true);
// Copies several trees as one (references between them are re-pointed too). Copies go under
// `parent` or, without one, become roots of `scene`. Roots are activated in order at the end.
std::vector<Object*> CloneTrees(std::span<Object* const> originals, Scene* scene, Object* parent);
}  // namespace detail

// Copies the component's object (with its children) and returns the copy's component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  return dynamic_cast<T*>(detail::InstantiateComponent(component, parent));
}

// The same, but the copy stays switched off: nothing on it wakes until it is switched on, so a
// pool can make copies ahead of play that behave as if made when first used.
template <class T>
T* InstantiateInactive(const T& component) {
  return dynamic_cast<T*>(detail::InstantiateComponent(component, nullptr, false));
}

}  // namespace engine
