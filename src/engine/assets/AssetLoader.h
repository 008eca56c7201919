#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Runtime;
namespace detail {
struct LoadJob;
}

// A pending or finished asynchronous load. Copies share one load; Release on any of them
// gives it up (its asset may then be unloaded by UnloadUnused).
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<detail::LoadJob> job) : _job(std::move(job)) {}

  bool IsValid() const { return _job != nullptr; }
  const std::string& Key() const;
  // From 0 to 1; 1 exactly when IsDone.
  float Progress() const;
  bool IsDone() const;
  // Done and loaded (a failed load is done with a null result).
  bool Succeeded() const { return Get() != nullptr; }
  bool IsReleased() const;

  std::shared_ptr<Asset> Get() const;
  template <class T>
  std::shared_ptr<T> Result() const {
    return std::dynamic_pointer_cast<T>(Get());
  }
  void Release();

 private:
  std::shared_ptr<detail::LoadJob> _job;
};

// Loads assets by key in the background: a loader thread reads and parses the file and the
// files it names; the assets are built and the handle completes on the main thread, in Poll
// (the runtime hook installed by Install runs it before every frame's Start and Update).
class AssetLoader {
 public:
  static AssetHandle LoadAsync(const std::string& key);
  // Completes every load whose files are parsed. Main thread only.
  static void Poll();
  // Adds the per-frame Poll to the runtime; returns the hook token.
  static int Install(Runtime& runtime);

  // Handles of `key` not yet released.
  static int RefCount(const std::string& key);
  static int PendingCount();
  // Frees the assets nothing references any more (see AssetDatabase::UnloadUnused).
  static int UnloadUnused();
  // Blocks until the loader thread has parsed everything asked for so far (tests, tools).
  static void WaitForParsing();
};

}  // namespace engine
