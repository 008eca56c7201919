#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class Scene;

// An engine object: a named node of a scene with a transform, ordered behaviours and children.
// Scenes own root objects, objects own their children and behaviours.
class Object final : public Trackable {
 public:
  // Creates a root object in the active scene (or in `scene`).
  static Object* Create(std::string name = "Object", Scene* scene = nullptr);

  ~Object() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) {
    _layer = layer & 31;
    _transform.Moved();
  }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene* GetScene() const { return _scene; }
  Object* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
  void SetParent(Object* parent, bool worldPositionStays = true);
  // Moves this object before its siblings, so it draws behind them.
  void SetAsFirstSibling();
  // Moves the object to `index` among its siblings (clamped); later siblings draw in front.
  void SetSiblingIndex(int index);
  int SiblingIndex() const;
  Object* FindChild(const std::string& name) const;  // Direct children only.
  Object* Root();

  // Behaviours.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Behaviour& AddComponent(std::unique_ptr<Behaviour> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Fills `out` (cleared first); a caller that keeps its buffer does not allocate.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (includeInactive || ActiveInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Object* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Components() const { return _components; }

  bool IsDestroyPending() const { return _destroyPending; }

 private:
  friend class Scene;
  friend class Runtime;
  friend void Destroy(Object*);
  friend void Destroy(Behaviour*);
  friend void DestroyImmediate(Object*);
  friend void DontDestroyOnLoad(Object*);

  Object(std::string name, Scene* scene);
  Behaviour& Attach(std::unique_ptr<Behaviour> component);
  static bool IsRemoved(const Behaviour& b);
  void PropagateActivity();
  void NotifyTeardown();
  void RemoveDestroyedComponents();
  std::unique_ptr<Object> Detach();
  void SetSceneRecursive(Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroyPending = false;
  Transform _transform{*this};
  Scene* _scene = nullptr;
  Object* _parent = nullptr;
  std::vector<std::unique_ptr<Behaviour>> _components;
  std::vector<std::unique_ptr<Object>> _children;
};

// Destruction takes effect at the end of the frame; Refs read null from then on.
void Destroy(Object* object);
void Destroy(Behaviour* behaviour);
void DestroyImmediate(Object* object);
// Moves the object's root into the persistent scene that survives scene loads.
void DontDestroyOnLoad(Object* object);

}  // namespace engine

namespace engine {

// A handle to an object's transform that reads null once the object is destroyed. Authored
// "transform" fields use it, since transforms live inside their objects.
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}
  TransformRef(Transform* t) : _object(t ? &t->GetObject() : nullptr) {}
  TransformRef(Transform& t) : _object(&t.GetObject()) {}

  Transform* Get() const {
    Object* o = _object.Get();
    return o ? &o->GetTransform() : nullptr;
  }
  Transform* operator->() const { return Get(); }
  Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const TransformRef& o) const { return Get() == o.Get(); }
  Object* GetObject() const { return _object.Get(); }

 private:
  Ref<Object> _object;
};

}  // namespace engine
