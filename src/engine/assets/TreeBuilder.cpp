// Builds prefab and scene templates from their files.
//
// Index:
//   [Section] Templates   ObjectTree and SceneAsset
//   [Section] Builder     objects, components, prefab instances, then fields and references

#include <unordered_map>

#include "engine/assets/AssetBuild.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

// [Section] Templates

ObjectTree::ObjectTree() : _store(std::make_unique<Scene>(-1, "Templates")) {
  // The scene in _store owns the holder and the templates below it; _holder and _roots are plain
  // pointers into it and must not outlive it.
  _holder = _store->CreateObject("Templates");
  _holder->SetActive(false);
}

// Defined here because Prefab.h only declares Scene, and destroying the unique_ptr needs the full
// type.
ObjectTree::~ObjectTree() = default;

std::vector<Object*> SceneAsset::InstantiateInto(Scene& scene) const {
  // One call for all roots gives them one original-to-copy map; a call per root would leave
  // references between roots pointing at the templates.
  return detail::CloneTrees(Roots(), &scene, nullptr);
}

// [Section] Builder

namespace detail {

namespace {

// BuildNode refuses a node with a key outside this list, so a new node property has to be added
// here as well as to the message there.
constexpr std::string_view kNodeKeys[] = {"id",     "name",      "layer",      "tag",
                                          "active", "transform", "components", "children",
                                          "prefab", "overrides"};

// MakeObject hands this test to LoadWithin and then casts the loaded asset to Prefab without a
// further check.
bool IsPrefab(const Asset& a) {
  return dynamic_cast<const Prefab*>(&a) != nullptr;
}

// Returns false so that a bool reader can end with `return Fail(...)`; functions that return an
// object write `Fail(...), nullptr`. It leaves error.File alone, which MakeObject and ReadPending
// set.
bool Fail(ReadError& error, const std::string& path, std::string expected) {
  error.Path = path;
  error.Expected = std::move(expected);
  return false;
}

}  // namespace

// Two passes: first every object and component of the file exists (so "@id" can point
// anywhere, also forward), then every component's fields and the instances' overrides are read.
class TreeBuilder : public AssetLinker {
 public:
  TreeBuilder(LoadSession& session, ObjectTree& tree) : AssetLinker(session, tree), _tree(tree) {}

  bool Build(const json& doc, ReadError& error);
  bool LinkRef(const std::string& text, const FieldType& type, void* value,
               ReadError& error) override;

 private:
  // Work put off to the second pass: a component and the JSON to read into it. Fields points into
  // the document given to Build, which must stay alive and unchanged until ReadPending is through.
  // Path is the place in the file that errors name.
  struct Pending {
    Object* Owner;
    Behaviour* Component;
    const TypeInfo* Info;
    const json* Fields;
    std::string Path;
  };

  Object* BuildNode(const json& node, Object& parent, const std::string& path, ReadError& error);
  Object* MakeObject(const json& node, Object& parent, const std::string& path, ReadError& error);
  bool ReadHeader(const json& node, Object& object, const std::string& path, ReadError& error);
  bool ReadTransform(const json& t, Transform& transform, const std::string& path,
                     ReadError& error);
  bool AddComponents(const json& list, Object& object, const std::string& path, ReadError& error);
  bool QueueOverrides(const json& overrides, Object& instance, const std::string& path,
                      ReadError& error);
  bool ReadPending(ReadError& error);

  ObjectTree& _tree;
  // Ids of this file only. A nested prefab's inner ids are not entered; the instance is reachable
  // by the id its own node gives it.
  std::unordered_map<std::string, Object*> _ids;
  // Filled in build order: a node's own components, then its overrides, then the entries of its
  // children.
  std::vector<Pending> _pending;
  // What "@self" means at the moment: the object owning the component that ReadPending is filling.
  // Null during the first pass.
  Object* _self = nullptr;
};

bool TreeBuilder::Build(const json& doc, ReadError& error) {
  // The type of the tree decides the layout, not the file's "kind", which is let through unread
  // here: a SceneAsset takes an "objects" array, another tree a single "root".
  const bool isScene = dynamic_cast<SceneAsset*>(&_tree) != nullptr;
  const char* listKey = isScene ? "objects" : "root";
  for (const auto& [key, value] : doc.items())
    if (key != "kind" && key != listKey)
      return Fail(
          error, "/" + key,
          std::string("expected only \"kind\" and \"") + listKey + "\", got \"" + key + "\"");
  auto list = doc.find(listKey);
  if (isScene) {
    if (list == doc.end() || !list->is_array())
      return Fail(error, "/objects", "expected an array of objects");
    for (size_t i = 0; i < list->size(); ++i) {
      Object* root = BuildNode((*list)[i], _tree.Holder(), "/objects/" + std::to_string(i), error);
      // Roots finished earlier stay in the tree on failure, so a false result means the tree is
      // incomplete and not that it is empty.
      if (!root) return false;
      _tree._roots.push_back(root);
    }
  } else {
    if (list == doc.end()) return Fail(error, "/root", "expected a root object");
    Object* root = BuildNode(*list, _tree.Holder(), "/root", error);
    if (!root) return false;
    _tree._roots.push_back(root);
  }
  return ReadPending(error);
}

// Builds one node and, through recursion, its children. The path grows with the depth, so an error
// in the second child of a prefab's root is reported under "/root/children/1". Null means failure,
// with the reason in `error`.
Object* TreeBuilder::BuildNode(const json& node, Object& parent, const std::string& path,
                               ReadError& error) {
  if (!node.is_object()) return Fail(error, path, "expected an object"), nullptr;
  for (const auto& [key, value] : node.items())
    if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys))
      return Fail(error, path + "/" + key,
                  "expected an object key (id, name, layer, tag, active, "
                  "transform, components, children, prefab, "
                  "overrides), got \"" +
                      key + "\""),
             nullptr;
  // For a prefab instance this is already a full copy with its children, so the header, components
  // and children read below are laid over or added to what the prefab brought.
  Object* object = MakeObject(node, parent, path, error);
  if (!object || !ReadHeader(node, *object, path, error)) return nullptr;
  if (auto id = node.find("id"); id != node.end()) {
    if (!id->is_string()) return Fail(error, path + "/id", "expected a string"), nullptr;
    // emplace refuses an id that is already there; a repeat fails the build because "@id" has to
    // mean one object.
    if (!_ids.emplace(id->get<std::string>(), object).second)
      return Fail(error, path + "/id",
                  "expected an id used once, got \"" + id->get<std::string>() + "\" again"),
             nullptr;
  }
  if (auto list = node.find("components"); list != node.end())
    if (!AddComponents(*list, *object, path + "/components", error)) return nullptr;
  // Comes after "components" and before "children": an override can reach the prefab's own objects
  // and components added by this node, but not objects listed under its "children".
  if (auto overrides = node.find("overrides"); overrides != node.end())
    if (!QueueOverrides(*overrides, *object, path + "/overrides", error)) return nullptr;
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array())
      return Fail(error, path + "/children", "expected an array of objects"), nullptr;
    for (size_t i = 0; i < children->size(); ++i)
      if (!BuildNode((*children)[i], *object, path + "/children/" + std::to_string(i), error))
        return nullptr;
  }
  return object;
}

Object* TreeBuilder::MakeObject(const json& node, Object& parent, const std::string& path,
                                ReadError& error) {
  auto key = node.find("prefab");
  if (key == node.end()) {
    if (node.contains("overrides"))
      return Fail(error, path + "/overrides", "expected \"overrides\" only with \"prefab\""),
             nullptr;
    // "Object" remains the name when the node gives none.
    Object* object = parent.GetScene()->CreateObject("Object");
    object->SetParent(&parent, false);
    return object;
  }
  if (!key->is_string()) return Fail(error, path + "/prefab", "expected a prefab key"), nullptr;
  // The place of the reference is noted before the nested load, which reports through the same
  // error object.
  error.File = Owner().Key();
  error.Path = path + "/prefab";
  auto asset = LoadWithin(Session(), key->get<std::string>(), {typeid(Prefab), &IsPrefab}, error);
  if (!asset) return nullptr;
  // The copy's references into templates the nested prefab holds need that prefab loaded.
  Owner().KeepLoaded(asset);
  // CloneTrees needs no scene here, as the parent decides it, and one original gives one root, so
  // front() exists.
  Object* const root[] = {static_cast<Prefab&>(*asset).Root()};
  // Under the inactive holder the copy stays asleep whatever its authored activity.
  return CloneTrees(root, nullptr, &parent).front();
}

// Keys that are absent leave the object as it is: a plain object keeps its defaults, a prefab
// instance the copied values. These values are set at once and not queued, since they hold no
// references; that is also why ReadValue gets no linker.
bool TreeBuilder::ReadHeader(const json& node, Object& object, const std::string& path,
                             ReadError& error) {
  if (auto v = node.find("name"); v != node.end()) {
    std::string name;
    if (!ReadValue(FieldTypeOf<std::string>(), &name, *v, path + "/name", nullptr, error))
      return false;
    object.SetName(std::move(name));
  }
  if (auto v = node.find("tag"); v != node.end()) {
    std::string tag;
    if (!ReadValue(FieldTypeOf<std::string>(), &tag, *v, path + "/tag", nullptr, error))
      return false;
    object.SetTag(std::move(tag));
  }
  if (auto v = node.find("layer"); v != node.end()) {
    // The JSON number must be an integer, so 3.0 is refused although it equals a valid layer.
    if (!v->is_number_integer() || v->get<int>() < 0 || v->get<int>() > 31)
      return Fail(error, path + "/layer", "expected a layer from 0 to 31, got " + ShownValue(*v));
    object.SetLayer(v->get<int>());
  }
  if (auto v = node.find("active"); v != node.end()) {
    bool active = true;
    if (!ReadValue(FieldTypeOf<bool>(), &active, *v, path + "/active", nullptr, error))
      return false;
    object.SetActive(active);
  }
  if (auto v = node.find("transform"); v != node.end())
    return ReadTransform(*v, object.GetTransform(), path + "/transform", error);
  return true;
}

// Sets only the parts that are given, so an instance with just "position" keeps the prefab's
// rotation and scale. Parts read before a bad one have already been set when this fails.
bool TreeBuilder::ReadTransform(const json& t, Transform& transform, const std::string& path,
                                ReadError& error) {
  if (!t.is_object()) return Fail(error, path, "expected an object");
  for (const auto& [key, value] : t.items()) {
    const std::string at = path + "/" + key;
    if (key == "position" || key == "scale") {
      Vec3 v;
      if (!ReadValue(FieldTypeOf<Vec3>(), &v, value, at, nullptr, error)) return false;
      key == "position" ? transform.SetLocalPosition(v) : transform.SetLocalScale(v);
    } else if (key == "rotation") {
      Quat q;
      if (!ReadValue(FieldTypeOf<Quat>(), &q, value, at, nullptr, error)) return false;
      transform.SetLocalRotation(q);
    } else {
      return Fail(error, at, "expected position, rotation or scale, got \"" + key + "\"");
    }
  }
  return true;
}

bool TreeBuilder::AddComponents(const json& list, Object& object, const std::string& path,
                                ReadError& error) {
  if (!list.is_array()) return Fail(error, path, "expected an array of components");
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const std::string at = path + "/" + std::to_string(i);
    // For an entry that is no object, c.end() merely gives `type` a value; the test below stops at
    // is_object before comparing it.
    auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string())
      return Fail(error, at + "/type", "expected a component type name");
    const TypeInfo* info = registry.Find(type->get<std::string>());
    // The category check turns away names registered for something other than a component, such as
    // an asset type.
    if (!info || info->Category != TypeCategory::Component)
      return Fail(error, at + "/type",
                  "expected a registered component type, got " + ShownValue(*type));
    Behaviour& added = object.AddComponent(info->NewComponent());
    _pending.push_back({&object, &added, info, &c, at});
  }
  return true;
}

bool TreeBuilder::QueueOverrides(const json& overrides, Object& instance, const std::string& path,
                                 ReadError& error) {
  if (!overrides.is_object()) return Fail(error, path, "expected an object of component types");
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const auto& [target, fields] : overrides.items()) {
    const std::string at = path + "/" + target;
    // "Type" is on the instance's root; "Child/Grandchild/Type" below it.
    Object* object = &instance;
    std::string typeName = target;
    // Walks down one name per step: "Arm/Hand/Light" finds Arm and leaves "Hand/Light", then finds
    // Hand and leaves the type name "Light". A missing child makes `object` null, which ends the
    // loop and leads to the error below.
    for (size_t slash; object && (slash = typeName.find('/')) != std::string::npos;) {
      object = object->FindChild(typeName.substr(0, slash));
      typeName = typeName.substr(slash + 1);
    }
    const TypeInfo* info = registry.Find(typeName);
    Behaviour* component = nullptr;
    // Self serves as the type test here. The first match is taken, so with two components of one
    // type on an object the second cannot be overridden.
    if (object && info && info->Self)
      for (Behaviour* c : object->GetComponents<Behaviour>())
        if (info->Self(*c)) {
          component = c;
          break;
        }
    if (!component)
      return Fail(error, at, "expected a component of the instance, got \"" + target + "\"");
    _pending.push_back({object, component, info, &fields, at});
  }
  return true;
}

bool TreeBuilder::ReadPending(ReadError& error) {
  // Queue order matters: where a component gets both its own fields and an override, the override
  // is read later and wins.
  for (const Pending& p : _pending) {
    _self = p.Owner;
    // Set again for each entry, because MakeObject passes the same error to nested loads and an
    // earlier file name cannot be relied on.
    error.File = Owner().Key();
    void* self = p.Info->Self(*p.Component);
    // "enabled" is the behaviour's own flag unless the type describes a field of that name.
    if (p.Info->FindField("enabled")) {
      // A component's JSON still holds the "type" key that AddComponents used, so it is listed as
      // a key that is no field. "enabled" is not listed, because here it is one.
      if (!ReadFields(*p.Info->Fields, self, *p.Fields, p.Path, this, error, {"type"}))
        return false;
      continue;
    }
    // Without the key the flag keeps its present value, for an instance the one copied from the
    // prefab. find also gives end() when an override's value is no object, which leaves that case
    // to ReadFields.
    if (auto enabled = p.Fields->find("enabled"); enabled != p.Fields->end()) {
      if (!enabled->is_boolean()) return Fail(error, p.Path + "/enabled", "expected true or false");
      p.Component->SetEnabled(enabled->get<bool>());
    }
    if (!ReadFields(*p.Info->Fields, self, *p.Fields, p.Path, this, error, {"type", "enabled"}))
      return false;
  }
  return true;
}

// Resolves a reference while ReadPending runs, when the file's ids are all known. Text without "@"
// goes to the base linker. "@door/Light" splits into the id "door" and the type name "Light";
// "@door" gives an empty type name.
bool TreeBuilder::LinkRef(const std::string& text, const FieldType& type, void* value,
                          ReadError& error) {
  if (!text.starts_with("@")) return AssetLinker::LinkRef(text, type, value, error);
  const std::string body = text.substr(1);
  const size_t slash = body.find('/');
  // Without a slash the count is npos, and substr then takes the whole body.
  const std::string id = body.substr(0, slash);
  const std::string typeName = slash == std::string::npos ? "" : body.substr(slash + 1);
  Object* target = nullptr;
  // Tested before the map, so "self" wins over an object given that id.
  if (id == "self") {
    target = _self;
  } else if (auto it = _ids.find(id); it != _ids.end()) {
    target = it->second;
  }
  if (!target) {
    // Only the expectation is filled in, as this method is not told the path of the field.
    error.Expected = "expected the id of an object in this file, got \"" + text + "\"";
    return false;
  }
  return LinkToObject(*target, typeName, "\"@" + id + "\"", type, value, error);
}

// The builder lives for this one call, which keeps ids separate for each file and drops the queued
// pointers into `doc` before the caller can release it.
bool BuildObjectTree(LoadSession& session, const json& doc, ObjectTree& tree, ReadError& error) {
  TreeBuilder builder(session, tree);
  return builder.Build(doc, error);
}

}  // namespace detail
}  // namespace engine
