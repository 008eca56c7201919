/*
 * Keeps the object tree, in which a parent owns its children and a scene its roots. Activity
 * changes run down through PropagateActivity to each behaviour's RefreshLiveState. Every move goes
 * through Detach, which gives up ownership so that a new parent or scene can take it. Destroy
 * marks and queues while a runtime exists; DestroyImmediate delivers the callbacks and frees at
 * once.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

Object::~Object() {
  // Children first, then behaviours, so nothing outlives what it hangs from.
  _children.clear();
  _components.clear();
}

Object* Object::Create(std::string name, Scene* scene) {
  if (!scene) scene = Runtime::Get().Scenes().ActiveScene();
  if (!scene) scene = &Runtime::Get().Scenes().PersistentScene();
  return scene->CreateObject(std::move(name));
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  PropagateActivity();
}

void Object::PropagateActivity() {
  // Indexed rather than iterated, since a callback may add components or children and move the
  // vector's storage. Those added meanwhile are visited too.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLiveState();
  // A child switched off itself was inactive before and stays so, which spares its whole subtree.
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i]->_activeSelf) _children[i]->PropagateActivity();
}

Behaviour& Object::Attach(std::unique_ptr<Behaviour> component) {
  component->_object = this;
  Behaviour& ref = *component;
  _components.push_back(std::move(component));
  // Comes last: the refresh does nothing without _object, and on an active object it may run Awake
  // and OnEnable before Attach returns.
  ref.RefreshLiveState();
  return ref;
}

Behaviour& Object::AddComponent(std::unique_ptr<Behaviour> component) {
  return Attach(std::move(component));
}

bool Object::IsRemoved(const Behaviour& b) {
  return b._removed;
}

// Looks at direct children only and returns the first match, or null.
Object* Object::FindChild(const std::string& name) const {
  for (const auto& c : _children)
    if (c->_name == name) return c.get();
  return nullptr;
}

Object* Object::Root() {
  Object* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

// The caller must keep the result, or the object dies with it. _scene is left as it was, which
// SetParent needs when it turns a child into a root.
std::unique_ptr<Object> Object::Detach() {
  if (_parent) {
    if (_transform._watchedBelow > 0)
      _parent->_transform.AddWatchedAbove(-_transform._watchedBelow);
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Taken out before the erase, which then removes an empty slot instead of deleting this
    // object.
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
  }
  return _scene ? _scene->ReleaseRoot(this) : nullptr;
}

void Object::SetAsFirstSibling() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  // Rotating instead of swapping keeps the order of the other siblings.
  std::rotate(siblings.begin(), it, std::next(it));
}

void Object::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
  // Out-of-range values go to the nearest end. Among A, B, C, D, moving A to 2 gives B, C, A, D,
  // and moving D to 1 gives A, D, B, C.
  const auto to = siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, siblings.size() - 1);
  if (to < it)
    std::rotate(to, it, std::next(it));
  else
    std::rotate(it, std::next(it), std::next(to));
}

int Object::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find_if(siblings.begin(), siblings.end(),
                                       [this](const auto& c) { return c.get() == this; }) -
                          siblings.begin());
}

// Every object stores its own scene pointer, so the whole subtree has to be updated.
void Object::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walks up from the new parent. Meeting this object there would mean a cycle, in which the
  // subtree owned itself and hung from no scene.
  for (Object* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("SetParent: '" + _name + "' cannot become a child of its own descendant");
      return;
    }
  // World pose and activity depend on the ancestors, so they are read before Detach cuts the link.
  Vec3 position = _transform.Position();
  Quat rotation = _transform.Rotation();
  Vec3 scale = _transform.LossyScale();
  bool wasActive = ActiveInHierarchy();

  std::unique_ptr<Object> self = Detach();
  if (!self) return;
  if (parent) {
    _parent = parent;
    SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(self));
    if (_transform._watchedBelow > 0) parent->_transform.AddWatchedAbove(_transform._watchedBelow);
  } else {
    _scene->AdoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    // World scale 4 under a parent scale of 2 gives local 2, and under -2 gives -2. The floor of
    // 1e-6 avoids dividing by zero, and the 1e-12 makes the sign of a zero scale count as
    // positive.
    Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3{1, 1, 1};
    _transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) *
                             glm::sign(parentScale + Vec3{1e-12f}));
  }
  // A new parent is a new world pose for everything below, whatever the local values say.
  _transform.Moved();
  // Callbacks are due only if the new ancestors changed the effective activity; a move between two
  // active parents triggers none.
  if (wasActive != ActiveInHierarchy()) PropagateActivity();
}

void Object::NotifyTeardown() {
  // Disable everything below first, then destroy, so OnDestroy sees a quiet hierarchy.
  for (auto& c : _children) c->NotifyTeardown();
  // Teardown returns at once when repeated, so a behaviour reached twice gets its callbacks once.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->Teardown();
}

// Frees without any callback, so Teardown must have run on the marked behaviours before.
void Object::RemoveDestroyedComponents() {
  std::erase_if(_components, [](const std::unique_ptr<Behaviour>& b) { return b->_removed; });
}

void Destroy(Object* object) {
  if (!object || object->_destroyPending) return;
  // Makes a second Destroy a no-op, and lets the object's own behaviours count as inactive at
  // their next refresh.
  object->_destroyPending = true;
  if (Runtime* rt = Runtime::Current())
    rt->QueueDestroy(*object);
  else
    DestroyImmediate(object);
}

void Destroy(Behaviour* behaviour) {
  if (!behaviour || behaviour->_removed) return;
  // From here on RefreshLiveState ignores the behaviour. Teardown does not look at this flag, so
  // OnDisable and OnDestroy are still delivered.
  behaviour->_removed = true;
  if (Runtime* rt = Runtime::Current()) {
    rt->QueueDestroy(*behaviour);
  } else {
    behaviour->Teardown();
    // Frees the behaviour, so the caller's pointer is dead after this.
    behaviour->GetObject().RemoveDestroyedComponents();
  }
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  object->_destroyPending = true;
  // Runs while the object is still attached, so callbacks can reach its parent and scene.
  object->NotifyTeardown();
  std::unique_ptr<Object> owned = object->Detach();
  owned.reset();
}

void DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // Only roots can belong to a scene directly, so keeping a child keeps its whole tree.
  Object* root = object->Root();
  Scene& persistent = Runtime::Get().Scenes().PersistentScene();
  if (root->_scene == &persistent) return;
  std::unique_ptr<Object> owned = root->Detach();
  if (owned) persistent.AdoptRoot(std::move(owned));
}

}  // namespace engine
