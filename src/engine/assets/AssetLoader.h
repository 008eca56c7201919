#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
struct LoadJob;
class AssetWorkQueue;
}  // namespace detail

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

// The runtime's background loading: a worker thread that reads and parses files, the loads
// not yet completed, and the hook that completes them before every frame's Start and Update.
class AssetWorker final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::AssetWorker;
  explicit AssetWorker(Runtime& runtime);
  ~AssetWorker() override;
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;

 private:
  friend class AssetLoader;
  Runtime& _runtime;
  int _hook = 0;
  std::unique_ptr<detail::AssetWorkQueue> _queue;
  std::vector<std::shared_ptr<detail::LoadJob>> _pending;
  std::vector<std::weak_ptr<detail::LoadJob>> _handles;
};

// Loads assets by key in the background on the current runtime's AssetWorker: the worker
// reads and parses the file and the files it names; the assets are built and the handle
// completes on the main thread, in Poll (the worker's hook runs it every frame).
class AssetLoader {
 public:
  static AssetHandle LoadAsync(const std::string& key);
  // Completes every load whose files are parsed. Main thread only.
  static void Poll();

  // Handles of `key` not yet released.
  static int RefCount(const std::string& key);
  static int PendingCount();
  // Frees the assets nothing references any more (see AssetDatabase::UnloadUnused).
  static int UnloadUnused();
  // Blocks until the loader thread has parsed everything asked for so far (tests, tools).
  static void WaitForParsing();
};

}  // namespace engine
