/*
 * Turns asset keys into cached, linked assets. A load goes from LoadTopLevel to LoadWithin, which
 * looks in the cache, then for a cycle, then takes the parsed file and hands it to Build. Build
 * reads the fields through an AssetLinker, which calls LoadWithin again for the assets they name,
 * so dependencies are finished and cached before the asset that names them. One LoadSession
 * carries the stack of keys through this recursion, and a ReadError travels back out until
 * LoadTopLevel logs it. The cache belongs to the current runtime, and UnloadUnused relies on its
 * share counts.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/assets/AssetBuild.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

using Entry = AssetCache::Entry;

AssetCache& State() {
  return Runtime::Current<AssetCache>();
}

bool IsValidKey(const std::string& key) {
  if (key.empty()) return false;
  std::filesystem::path p(key);
  if (p.is_absolute()) return false;
  // Compared part by part, so "../x.json" is refused while a name such as "a..b.json" passes.
  return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// Returns the asset if it meets `expect`, else null with the error filled. `asset` must not be
// null, as the check dereferences it.
std::shared_ptr<Asset> Checked(std::shared_ptr<Asset> asset, const std::string& key,
                               const AssetDatabase::Expect& expect, ReadError& error) {
  if (!expect.Check || expect.Check(*asset)) return asset;
  // An empty File means a top-level load, so the asset's own key is named; otherwise the referring
  // file and field already in `error` stay.
  if (error.File.empty()) error = {key, "/", ""};
  const Asset& a = *asset;
  error.Expected = "expected a " + detail::TypeName(expect.Type) + " asset, got \"" + key +
                   "\" which is a " + detail::TypeName(typeid(a));
  return nullptr;
}

// Finds the type to build: a "config" names it in "type", any other kind is looked up by its file
// kind. On failure only Path and Expected are set, since the caller has already put the file in
// `error`.
const TypeInfo* AssetTypeOf(const json& doc, ReadError& error) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  auto kind = doc.find("kind");
  if (kind == doc.end() || !kind->is_string()) {
    error.Path = "/kind";
    error.Expected = "expected \"prefab\", \"scene\", \"config\" or a registered asset kind";
    return nullptr;
  }
  const std::string name = kind->get<std::string>();
  if (name == "config") {
    auto type = doc.find("type");
    const TypeInfo* info =
        type != doc.end() && type->is_string() ? registry.Find(type->get<std::string>()) : nullptr;
    // A name may be registered for something other than an asset, a component for example, so the
    // category is checked too.
    if (!info || info->Category != TypeCategory::Asset) {
      error.Path = "/type";
      error.Expected = "expected a registered asset type, got " +
                       (type == doc.end() ? std::string("nothing") : ShownValue(*type));
      return nullptr;
    }
    return info;
  }
  const TypeInfo* info = registry.FindByFileKind(name);
  if (!info) {
    error.Path = "/kind";
    error.Expected =
        "expected \"prefab\", \"scene\", \"config\" or a registered asset kind, got \"" + name +
        "\"";
  }
  return info;
}

std::shared_ptr<Asset> Build(detail::LoadSession& session, const std::string& key, const json& doc,
                             ReadError& error) {
  if (!doc.is_object()) {
    error.Path = "/";
    error.Expected = "expected a JSON object with a \"kind\"";
    return nullptr;
  }
  const TypeInfo* info = AssetTypeOf(doc, error);
  if (!info) return nullptr;
  auto asset = std::dynamic_pointer_cast<Asset>(info->NewAsset());
  if (!asset) {
    error.Path = "/type";
    error.Expected = "expected a type deriving from engine::Asset, got " + info->Name;
    return nullptr;
  }
  // Needed before any field is read: the linker takes the file for its error texts from the
  // owner's key.
  asset->SetKey(key);
  if (auto* tree = dynamic_cast<ObjectTree*>(asset.get())) {
    if (!detail::BuildObjectTree(session, doc, *tree, error)) return nullptr;
  } else {
    detail::AssetLinker linker(session, *asset);
    if (!ReadFields(*info->Fields, info->Self(*asset), doc, "", &linker, error, {"kind", "type"}))
      return nullptr;
  }
  // Runs last, when the fields are filled and the assets they name have been loaded, so an
  // override can work from complete data.
  asset->OnLoaded();
  return asset;
}

// nlohmann's texts start with "[json.exception.<kind>.<id>] ".
std::string WithoutId(std::string what) {
  if (auto pos = what.find("] "); pos != std::string::npos) what.erase(0, pos + 2);
  return what;
}

// Whether arrays and objects in `text` nest deeper than `limit`; strings are skipped. Checked
// before parsing, so no later walk of the document can run out of stack.
bool NestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote doesn't end the string and
      // brackets behind it aren't counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 100, the 101st bracket open at once ends the scan.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Shows only the loop itself: with a stack of a, b, c and the key b, the text is "b -> c -> b",
// without a.
std::string CycleText(const std::vector<std::string>& stack, const std::string& key) {
  auto from = std::find(stack.begin(), stack.end(), key);
  std::string text;
  for (auto it = from; it != stack.end(); ++it) text += *it + " -> ";
  return text + key;
}

}  // namespace

// [Section] Database

std::filesystem::path AssetCache::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ZTR_ASSETS"); env && *env) return env;
  return ZTR_ASSETS_DIR;
}

AssetCache::AssetCache(Runtime& runtime, std::filesystem::path root)
    : Root(root.empty() ? DefaultRoot() : std::move(root)), _runtime(runtime) {
  // A failed load leaves the scene as it is; LoadTopLevel has already logged the reason.
  runtime.Scenes().SetLoader([](Scene& scene, const std::string& key) {
    if (auto asset = AssetDatabase::Load<SceneAsset>(key)) {
      asset->InstantiateInto(scene);
      // Objects of the scene refer into assets the scene file names (providers, templates);
      // they stay loaded while the scene does.
      scene.KeepLoaded(asset);
    }
  });
}

AssetCache::~AssetCache() {
  // The loader works through the current runtime's AssetCache, so it must not outlive this one.
  _runtime.Scenes().SetLoader(nullptr);
}

void AssetDatabase::SetRoot(std::filesystem::path root) {
  State().Root = root.empty() ? AssetCache::DefaultRoot() : std::move(root);
}

std::filesystem::path AssetDatabase::Root() {
  return State().Root;
}

std::filesystem::path AssetDatabase::PathOf(const std::string& key) {
  return Root() / key;
}

std::shared_ptr<Asset> AssetDatabase::LoadAsset(const std::string& key, Expect expect) {
  return detail::LoadTopLevel(key, expect, nullptr);
}

std::shared_ptr<Asset> AssetDatabase::Find(const std::string& key) {
  auto it = State().Cache.find(key);
  return it == State().Cache.end() ? nullptr : it->second.Loaded;
}

std::vector<std::string> AssetDatabase::LoadedKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : State().Cache)
    if (!entry.Builtin) keys.push_back(key);
  // The cache is an unordered map, so without the sort the order could differ between runs.
  std::sort(keys.begin(), keys.end());
  return keys;
}

void AssetDatabase::AddBuiltin(const std::string& key, std::shared_ptr<Asset> asset) {
  if (!asset) return;
  // Gives the asset its key here because no Build does it for a built-in. An entry already under
  // that key is replaced.
  asset->SetKey(key);
  State().Cache[key] = Entry{std::move(asset), true};
}

// Works in rounds, because freeing one asset can release others. If an otherwise unused prefab is
// the only other holder of a material, round one frees the prefab, round two the material, round
// three finds nothing, and the result is 2.
int AssetDatabase::UnloadUnused() {
  auto& cache = State().Cache;
  int freed = 0;
  for (bool again = true; again;) {
    again = false;
    std::vector<std::shared_ptr<Asset>> dying;
    for (auto it = cache.begin(); it != cache.end();) {
      // A count of 1 means the cache is the only owner left.
      if (!it->second.Builtin && it->second.Loaded.use_count() == 1) {
        // Moved out rather than destroyed on the spot, so no asset's destructor runs while the
        // cache is being walked.
        dying.push_back(std::move(it->second.Loaded));
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
    freed += static_cast<int>(dying.size());
    again = !dying.empty();
    // Freed here, so assets they held drop to unused for the next round.
    dying.clear();
  }
  return freed;
}

// Drops entries even if their assets are in use. Those live on with their holders, but the next
// load of the same key builds a second instance.
void AssetDatabase::UnloadAll() {
  std::erase_if(State().Cache, [](const auto& item) { return !item.second.Builtin; });
}

// [Section] Loading

namespace detail {

// Missing is kept apart from a parse error because LoadWithin reports them in different places: a
// missing file at the field that names it, a broken one in the file itself.
ParsedFile ReadAssetFile(const std::filesystem::path& root, const std::string& key) {
  ParsedFile file;
  if (!IsValidKey(key)) {
    file.Missing = true;
    file.Error = "not a key under the asset root";
    return file;
  }
  std::ifstream in(root / key, std::ios::binary);
  if (!in) {
    file.Missing = true;
    file.Error = "no file at " + (root / key).string();
    return file;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseAssetText(text.str());
}

ParsedFile ParseAssetText(std::string_view text) {
  ParsedFile file;
  if (NestedDeeperThan(text, MaxAssetNesting)) {
    file.Error =
        "expected at most " + std::to_string(MaxAssetNesting) + " levels of nesting, got more";
    return file;
  }
  try {
    file.Doc = std::make_shared<const json>(json::parse(text));
  } catch (const json::parse_error& e) {
    file.Error = "expected valid JSON, got " + WithoutId(e.what());
  } catch (const json::exception& e) {
    // A number too large for a double, say: valid JSON, but not ours to read.
    file.Error = "expected JSON the game can hold, got " + WithoutId(e.what());
  }
  return file;
}

void CollectAssetKeys(const json& doc, std::vector<std::string>& out) {
  // Walked with a stack of its own: a file's depth is bounded, but not every document's.
  std::vector<const json*> todo{&doc};
  while (!todo.empty()) {
    const json& item = *todo.back();
    todo.pop_back();
    if (item.is_string()) {
      const std::string& s = item.get_ref<const std::string&>();
      // The size test leaves out a bare ".json". These are only candidates: a string that merely
      // looks like a key does no harm here, and duplicates are kept.
      if (s.size() > 5 && s[0] != '@' && s.ends_with(".json")) out.push_back(s);
    } else if (item.is_structured()) {
      // Reversed onto the stack, so keys come out in document order.
      const std::size_t first = todo.size();
      for (const auto& child : item) todo.push_back(&child);
      std::reverse(todo.begin() + static_cast<std::ptrdiff_t>(first), todo.end());
    }
  }
}

// Falls back from the registered name to "asset" for the base class, then to the implementation's
// own type name.
std::string TypeName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->Name;
  if (type == typeid(Asset)) return "asset";
  return type.name();
}

std::shared_ptr<Asset> LoadWithin(LoadSession& session, const std::string& key,
                                  AssetDatabase::Expect expect, ReadError& error) {
  auto& cache = State().Cache;
  // A cached asset is still checked, since this caller may expect another type than the one that
  // first loaded it.
  if (auto it = cache.find(key); it != cache.end())
    return Checked(it->second.Loaded, key, expect, error);
  // An asset enters the cache only once built, so a key that is still on the stack is being built
  // further out and asks for itself.
  if (std::find(session.Stack.begin(), session.Stack.end(), key) != session.Stack.end()) {
    if (error.File.empty()) error = {key, "/", ""};
    error.Expected = "expected no reference cycle, got " + CycleText(session.Stack, key);
    return nullptr;
  }
  ParsedFile file;
  // The default iterator is only a placeholder; it is not compared or read unless there are
  // preparsed files.
  auto pre = session.Preparsed ? session.Preparsed->find(key) : ParsedFiles::const_iterator{};
  if (session.Preparsed && pre != session.Preparsed->end())
    file = pre->second;
  else
    file = ReadAssetFile(AssetDatabase::Root(), key);
  if (file.Missing) {
    if (error.File.empty()) error = {key, "/", ""};
    error.Expected = "expected an asset file, got \"" + key + "\" (" + file.Error + ")";
    return nullptr;
  }
  if (!file.Doc) {
    // Replaces the referring location, because the fault lies in the text of this file.
    error = {key, "/", file.Error};
    return nullptr;
  }
  session.Stack.push_back(key);
  // Errors from building start afresh with this file. If a scene names a prefab with a bad field,
  // the error that comes out points into the prefab, not at the scene.
  ReadError inner{key, "", ""};
  std::shared_ptr<Asset> asset = Build(session, key, *file.Doc, inner);
  session.Stack.pop_back();
  if (!asset) {
    error = inner;
    return nullptr;
  }
  // Cached before the type check: an asset that is sound but not what this caller expects stays
  // available to a caller that does want it.
  cache[key] = Entry{asset, false};
  return Checked(asset, key, expect, error);
}

std::shared_ptr<Asset> LoadTopLevel(const std::string& key, AssetDatabase::Expect expect,
                                    const ParsedFiles* preparsed) {
  LoadSession session;
  session.Preparsed = preparsed;
  ReadError error;
  std::shared_ptr<Asset> asset;
  try {
    asset = LoadWithin(session, key, expect, error);
  } catch (const std::exception& e) {
    // Whatever a file makes a library or our own code throw, it costs that load alone.
    error = {key, "/", std::string("expected a file the loader can build, got ") + e.what()};
  }
  if (!asset) {
    std::string line = "Asset load failed: " + error.Describe();
    // Added when the fault is in another file: a scene failing because of its prefab names the
    // prefab first, then the scene being loaded.
    if (error.File != key) line += " (loading " + key + ")";
    Log::Error(line);
  }
  return asset;
}

// [Section] Linking asset keys

bool AssetLinker::LinkAsset(const std::string& key, const FieldType& type, void* value,
                            ReadError& error) {
  // Set before loading, so LoadWithin reports a missing file or a cycle at the field that names
  // it.
  error.File = _owner.Key();
  // With no check passed, any asset loads; SetAsset then decides whether it fits the field.
  std::shared_ptr<Asset> asset = LoadWithin(_session, key, {type.Target, nullptr}, error);
  if (!asset) return false;
  if (type.SetAsset(value, asset)) return true;
  const Asset& a = *asset;
  error.Expected = "expected an asset of type " + TypeName(type.Target) + ", got \"" + key +
                   "\" which is a " + TypeName(typeid(a));
  return false;
}

bool AssetLinker::LinkRef(const std::string& text, const FieldType& type, void* value,
                          ReadError& error) {
  error.File = _owner.Key();
  if (text.starts_with("@")) {
    error.Expected =
        "expected a prefab key (\"@\" references work inside prefabs and scenes), "
        "got \"" +
        text + "\"";
    return false;
  }
  auto isPrefab = [](const Asset& a) { return dynamic_cast<const Prefab*>(&a) != nullptr; };
  // A field of plain trackables takes components and assets alike (a list of system
  // providers, say); any asset but a prefab is then referred to itself.
  bool anyAsset = type.Target == std::type_index(typeid(Trackable));
  std::shared_ptr<Asset> asset =
      anyAsset ? LoadWithin(_session, text, {typeid(Asset), nullptr}, error)
               : LoadWithin(_session, text, {typeid(Prefab), isPrefab}, error);
  if (!asset) return false;
  if (anyAsset && !isPrefab(*asset)) {
    // The field holds a plain reference, so the owner takes the share that keeps the asset loaded.
    _owner.KeepLoaded(asset);
    return type.SetRef(value, asset.get());
  }
  // The cast holds on both paths: either LoadWithin checked for a prefab or the branch above
  // returned.
  auto prefab = std::static_pointer_cast<Prefab>(asset);
  if (!prefab->Root()) {
    error.Expected = "expected a prefab with a root object, got \"" + text + "\"";
    return false;
  }
  _owner.KeepLoaded(prefab);
  // The empty type name lets the field choose: an object reference gets the root, other references
  // the first component on it that fits.
  return LinkToObject(*prefab->Root(), "", "\"" + text + "\"", type, value, error);
}

bool AssetLinker::LinkToObject(Object& object, const std::string& typeName,
                               const std::string& where, const FieldType& type, void* value,
                               ReadError& error) {
  if (type.Kind == FieldKind::ObjectRef) {
    // "Transform" is accepted as a name for the object itself; another component name can't fill
    // an object reference.
    if (!typeName.empty() && typeName != "Transform") {
      error.Expected = "expected an object reference, got a reference to a " + typeName;
      return false;
    }
    return type.SetRef(value, &object);
  }
  const std::vector<Behaviour*> components = object.GetComponents<Behaviour>();
  if (typeName.empty()) {
    for (Behaviour* c : components)
      if (type.SetRef(value, c) && type.GetRef(value)) return true;
    error.Expected = "expected a " + TypeName(type.Target) + " on " + where + ", found none";
    return false;
  }
  const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
  if (!info || info->Category != TypeCategory::Component) {
    error.Expected = "expected a registered component type after \"/\", got \"" + typeName + "\"";
    return false;
  }
  for (Behaviour* c : components) {
    // Self gives null for a component that isn't of the named type.
    if (!info->Self(*c)) continue;
    if (type.SetRef(value, c)) return true;
    error.Expected = "expected a reference to a " + TypeName(type.Target) + ", got a " + typeName;
    // The first component of the named type settles the result; if the field refuses it, later
    // ones are not tried.
    return false;
  }
  error.Expected = "expected a " + typeName + " on " + where + ", found none";
  return false;
}

}  // namespace detail
}  // namespace engine
