#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Runtime.h"

namespace engine {

// The runtime's loaded assets by key and the root their files are under. The runtime's scenes
// load from their assets while it is installed.
class AssetCache final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::AssetCache;
  // An empty root means DefaultRoot().
  explicit AssetCache(Runtime& runtime, std::filesystem::path root = {});
  // $ZTR_ASSETS if set, else the source tree's assets folder.
  static std::filesystem::path DefaultRoot();
  ~AssetCache() override;
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  struct Entry {
    std::shared_ptr<Asset> Loaded;
    bool Builtin = false;
  };
  std::filesystem::path Root;
  std::unordered_map<std::string, Entry> Cache;

 private:
  Runtime& _runtime;
};

// What a load expects the asset to be.
struct ExpectedAsset {
  std::type_index Type = typeid(Asset);
  bool (*Check)(const Asset&) = nullptr;  // Null: any asset.
};

// Loaded assets by key, the path of a file under the asset root ("prefabs/dummy.json"), in the
// current runtime's AssetCache. Main thread only. A load reads the file, builds the asset, loads
// every asset it names (recursively, reporting cycles) and caches it. A failed load writes one log
// line naming the file, the JSON path and what was expected there, and returns null.
class AssetDatabase {
 public:
  // The asset root (see AssetCache); SetRoot({}) returns to the default.
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();
  static std::filesystem::path PathOf(const std::string& key);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& key) {
    return std::static_pointer_cast<T>(LoadAsset(key, {typeid(T), &IsA<T>}));
  }

  using Expect = ExpectedAsset;
  // Null on failure, also when the asset is not what `expect` asks for.
  static std::shared_ptr<Asset> LoadAsset(const std::string& key, Expect expect = {});
  // The cached asset, without loading.
  static std::shared_ptr<Asset> Find(const std::string& key);
  static bool IsLoaded(const std::string& key) { return Find(key) != nullptr; }
  static std::vector<std::string> LoadedKeys();

  // An asset made in code under a key that names no file (e.g. the generated mesh "box").
  // Built-ins are found like loaded assets and never unloaded.
  static void AddBuiltin(const std::string& key, std::shared_ptr<Asset> asset);

  // Frees every cached asset nothing else holds (handles, fields, other assets), repeating
  // until no more go. Returns how many were freed.
  static int UnloadUnused();
  // Forgets every cached asset except the built-ins (cold-load measurements, the validator).
  static void UnloadAll();

 private:
  template <class T>
  static bool IsA(const Asset& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
  }
};

}  // namespace engine
