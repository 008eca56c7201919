/*
 * Copies object trees in two passes that share a CloneState. CloneInactive first creates the
 * objects and their registered components under inactive roots and records original-to-copy pairs;
 * CopyFieldsAndRepoint then copies the described fields and redirects references through that map.
 * The second pass must wait for the first, since a field may refer to a component created later.
 * The roots get their activity last.
 */
#include "engine/assets/Instantiate.h"

#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/FieldOps.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

struct CopiedComponent {
  const TypeInfo* Info;
  const Behaviour* Original;
  Behaviour* Copy;
};

// Everything one copy pass made: the original-to-copy map drives the re-pointing.
struct CloneState {
  std::unordered_map<const Trackable*, Trackable*> Map;
  std::vector<CopiedComponent> Components;
};

void CopyHeader(const Object& from, Object& to) {
  to.SetTag(from.Tag());
  to.SetLayer(from.Layer());
  Transform& t = to.GetTransform();
  t.SetLocalPosition(from.GetTransform().LocalPosition());
  t.SetLocalRotation(from.GetTransform().LocalRotation());
  t.SetLocalScale(from.GetTransform().LocalScale());
}

// Creates the components with only their enabled flag; their fields wait in state.Components. A
// component that is skipped has no map entry, so references to it keep pointing at the original.
void CopyComponents(const Object& from, Object& to, CloneState& state) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (Behaviour* original : from.GetComponents<Behaviour>()) {
    const TypeInfo* info = registry.FindFor(*original);
    if (!info || !info->NewComponent) {
      Log::Warning("Instantiate: a component of '" + from.Name() + "' (" +
                   typeid(*original).name() + ") is not a registered type and is not copied");
      continue;
    }
    std::unique_ptr<Behaviour> copy = info->NewComponent();
    copy->SetEnabled(original->Enabled());
    Behaviour& added = to.AddComponent(std::move(copy));
    state.Map[original] = &added;
    state.Components.push_back({info, original, &added});
  }
}

void CopyChildren(const Object& from, Object& to, CloneState& state) {
  for (const auto& child : from.Children()) {
    Object* copy = to.GetScene()->CreateObject(child->Name());
    copy->SetActive(child->ActiveSelf());
    // Must come before CopyComponents: under the inactive root, nothing added to the child can
    // wake early.
    copy->SetParent(&to, false);
    CopyHeader(*child, *copy);
    state.Map[child.get()] = copy;
    CopyComponents(*child, *copy, state);
    CopyChildren(*child, *copy, state);
  }
}

void CopyFieldsAndRepoint(CloneState& state) {
  auto repoint = [&state](const FieldType& type, void* value) {
    // An outside target is not in the map and stays as copied; so does a null reference, as null
    // is never a key.
    auto it = state.Map.find(type.GetRef(value));
    if (it != state.Map.end()) type.SetRef(value, it->second);
  };
  for (const CopiedComponent& c : state.Components) {
    void* copy = c.Info->Self(*c.Copy);
    CopyFields(*c.Info->Fields, copy, c.Info->Self(const_cast<Behaviour&>(*c.Original)));
    ForEachRef(*c.Info->Fields, copy, repoint);
  }
}

// Copies the trees with every root inactive; the caller activates them.
std::vector<Object*> CloneInactive(std::span<Object* const> originals, Scene* scene, Object* parent,
                                   CloneState& state) {
  std::vector<Object*> roots;
  roots.reserve(originals.size());
  for (Object* original : originals) {
    // With a parent, `scene` is ignored and may be null.
    Scene* target = parent ? parent->GetScene() : scene;
    Object* copy = target->CreateObject(original->Name());
    // Switched off while still empty, before a component could wake on it.
    copy->SetActive(false);
    if (parent) copy->SetParent(parent, false);
    CopyHeader(*original, *copy);
    state.Map[original] = copy;
    CopyComponents(*original, *copy, state);
    CopyChildren(*original, *copy, state);
    roots.push_back(copy);
  }
  // Runs once after the last root, so references between the trees find their copies too.
  CopyFieldsAndRepoint(state);
  return roots;
}

Scene* DefaultScene() {
  SceneManager& scenes = Runtime::Get().Scenes();
  return scenes.ActiveScene() ? scenes.ActiveScene() : &scenes.PersistentScene();
}

// `position` and `rotation` come as a pair: rotation is dereferenced whenever position is given.
// The caller owns `state`, which lets InstantiateComponent look up a counterpart afterwards.
Object* CloneOne(const Object& original, Transform* parent, const Vec3* position,
                 const Quat* rotation, CloneState& state, bool activate = true) {
  Object* const one[] = {const_cast<Object*>(&original)};
  Object* parentObject = parent ? &parent->GetObject() : nullptr;
  Object* copy =
      CloneInactive(one, parentObject ? nullptr : DefaultScene(), parentObject, state).front();
  // Placed while still inactive, so Awake and OnEnable already see the requested position.
  if (position) copy->GetTransform().SetPositionAndRotation(*position, *rotation);
  copy->SetActive(activate && original.ActiveSelf());
  return copy;
}

}  // namespace

namespace detail {

std::vector<Object*> CloneTrees(std::span<Object* const> originals, Scene* scene, Object* parent) {
  CloneState state;
  std::vector<Object*> roots = CloneInactive(originals, scene, parent, state);
  // Indexes match because CloneInactive adds one root per original, in order.
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(originals[i]->ActiveSelf());
  return roots;
}

Behaviour* InstantiateComponent(const Behaviour& component, Transform* parent, bool activate) {
  CloneState state;
  CloneOne(component.GetObject(), parent, nullptr, nullptr, state, activate);
  // Not found when the component's type could not be copied; the object's copy exists all the
  // same.
  auto it = state.Map.find(&component);
  return it == state.Map.end() ? nullptr : static_cast<Behaviour*>(it->second);
}

}  // namespace detail

Object* Instantiate(const Object& original, Transform* parent) {
  CloneState state;
  return CloneOne(original, parent, nullptr, nullptr, state);
}

Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                    Transform* parent) {
  CloneState state;
  return CloneOne(original, parent, &position, &rotation, state);
}

Object* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.Root()) return nullptr;
  return Instantiate(*prefab.Root(), parent);
}

Object* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                    Transform* parent) {
  if (!prefab.Root()) return nullptr;
  return Instantiate(*prefab.Root(), position, rotation, parent);
}

}  // namespace engine
