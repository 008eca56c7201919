#pragma once

// Internals shared by the database, the tree builder and the async loader. Not for game code.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/FieldJson.h"

namespace engine {
class Object;
class ObjectTree;
}  // namespace engine

namespace engine::detail {

// A file read and parsed, possibly on a loader thread.
struct ParsedFile {
  std::shared_ptr<const nlohmann::json> Doc;
  bool Missing = false;
  std::string Error;  // Set when the file is missing or is not valid JSON.
};
using ParsedFiles = std::unordered_map<std::string, ParsedFile>;

// Arrays and objects nest at most this deep in an asset file, so every walk of one is safe.
inline constexpr int MaxAssetNesting = 100;

// Thread-safe: touches only the file system.
ParsedFile ReadAssetFile(const std::filesystem::path& root, const std::string& key);
// The parse of a file's text: a document, or the error.
ParsedFile ParseAssetText(std::string_view text);
// Strings of `doc` that may name other asset files, for parsing them ahead on the loader thread.
void CollectAssetKeys(const nlohmann::json& doc, std::vector<std::string>& out);

// One top-level load with everything it loads on the way.
struct LoadSession {
  std::vector<std::string> Stack;  // Keys being built, outermost first.
  const ParsedFiles* Preparsed = nullptr;
};

// Loads within a session. On failure returns null with `error` filled; `error` should name
// the referring file and field on entry, so a missing file or a cycle is reported there.
std::shared_ptr<Asset> LoadWithin(LoadSession& session, const std::string& key,
                                  AssetDatabase::Expect expect, ReadError& error);
// A top-level load: logs the one line on failure.
std::shared_ptr<Asset> LoadTopLevel(const std::string& key, AssetDatabase::Expect expect,
                                    const ParsedFiles* preparsed);
std::string TypeName(std::type_index type);

// Links asset keys (and prefab keys in reference fields) of one file.
class AssetLinker : public IFieldLinker {
 public:
  AssetLinker(LoadSession& session, Asset& owner) : _session(session), _owner(owner) {}
  bool LinkRef(const std::string& text, const FieldType& type, void* value,
               ReadError& error) override;
  bool LinkAsset(const std::string& key, const FieldType& type, void* value,
                 ReadError& error) override;

 protected:
  // Points a reference field at `object` or at its component named by `typeName` (any
  // component the field accepts when empty). `where` names the object in error texts.
  static bool LinkToObject(Object& object, const std::string& typeName, const std::string& where,
                           const FieldType& type, void* value, ReadError& error);
  LoadSession& Session() { return _session; }
  Asset& Owner() { return _owner; }

 private:
  LoadSession& _session;
  Asset& _owner;
};

// Fills a prefab or scene from its document (the tree builder).
bool BuildObjectTree(LoadSession& session, const nlohmann::json& doc, ObjectTree& tree,
                     ReadError& error);

}  // namespace engine::detail
