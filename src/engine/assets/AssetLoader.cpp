// Index: [Section] Handle, [Section] Loader.

#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/assets/AssetBuild.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {

struct LoadJob {
  std::string Key;
  std::filesystem::path Root;
  std::unordered_set<std::string> Known;  // Cached when asked for: not parsed again.
  std::atomic<int> Parsed{0};
  std::atomic<int> Found{1};
  std::atomic<bool> ParseDone{false};
  ParsedFiles Files;  // The loader thread's until ParseDone, then the main thread's.

  // Main thread only.
  bool Done = false;
  bool Released = false;
  std::shared_ptr<Asset> Result;
};

namespace {

// Reads the job's file and every file it names, breadth first.
void ParseFiles(LoadJob& job) {
  std::deque<std::string> todo{job.Key};
  std::unordered_set<std::string> seen{job.Key};
  while (!todo.empty()) {
    std::string key = std::move(todo.front());
    todo.pop_front();
    detail::ParsedFile file = detail::ReadAssetFile(job.Root, key);
    if (file.Doc) {
      std::vector<std::string> named;
      detail::CollectAssetKeys(*file.Doc, named);
      for (std::string& k : named)
        if (!job.Known.contains(k) && seen.insert(k).second) {
          todo.push_back(std::move(k));
          job.Found.fetch_add(1);
        }
    }
    job.Files.emplace(std::move(key), std::move(file));
    job.Parsed.fetch_add(1);
  }
}

void ParseJob(LoadJob& job) {
  try {
    ParseFiles(job);
  } catch (const std::exception&) {
    // Out of memory, say. The main thread reads what is missing itself and reports it there.
  }
  job.ParseDone.store(true, std::memory_order_release);
}

}  // namespace

// The worker thread and its queue; the thread starts with the first load.
class AssetWorkQueue {
 public:
  ~AssetWorkQueue() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }

  void Enqueue(std::shared_ptr<LoadJob> job) {
    {
      std::lock_guard lock(_mutex);
      if (!_thread.joinable()) _thread = std::thread([this] { Work(); });
      _queue.push_back(std::move(job));
    }
    _wake.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
  }

 private:
  void Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
      if (_stop) return;
      std::shared_ptr<LoadJob> job = std::move(_queue.front());
      _queue.pop_front();
      _busy = true;
      lock.unlock();
      ParseJob(*job);
      lock.lock();
      _busy = false;
      if (_queue.empty()) _idle.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::shared_ptr<LoadJob>> _queue;
  bool _busy = false;
  bool _stop = false;
  std::thread _thread;
};

}  // namespace detail

namespace {

using detail::LoadJob;

const std::string kNoKey;

AssetWorker& Loader() {
  return Runtime::Current<AssetWorker>();
}

}  // namespace

// [Section] Handle

const std::string& AssetHandle::Key() const {
  return _job ? _job->Key : kNoKey;
}

float AssetHandle::Progress() const {
  if (!_job) return 0.0f;
  if (_job->Done) return 1.0f;
  // Parsing is most of the work; the last tenth is the build on the main thread.
  float parsed = static_cast<float>(_job->Parsed.load());
  float found = static_cast<float>(std::max(1, _job->Found.load()));
  return 0.9f * std::min(1.0f, parsed / found);
}

bool AssetHandle::IsDone() const {
  return _job && _job->Done;
}

bool AssetHandle::IsReleased() const {
  return !_job || _job->Released;
}

std::shared_ptr<Asset> AssetHandle::Get() const {
  return _job && !_job->Released ? _job->Result : nullptr;
}

void AssetHandle::Release() {
  if (!_job || _job->Released) return;
  _job->Released = true;
  _job->Result.reset();
}

// [Section] Loader

AssetHandle AssetLoader::LoadAsync(const std::string& key) {
  auto job = std::make_shared<LoadJob>();
  job->Key = key;
  job->Root = AssetDatabase::Root();
  for (std::string& loaded : AssetDatabase::LoadedKeys()) job->Known.insert(std::move(loaded));
  AssetWorker& loader = Loader();
  loader._pending.push_back(job);
  std::erase_if(loader._handles, [](const auto& h) { return h.expired(); });
  loader._handles.push_back(job);
  if (job->Known.contains(key) || AssetDatabase::IsLoaded(key)) {
    // Already loaded: nothing to parse, but it still completes on the next poll like any load.
    job->Parsed = 1;
    job->ParseDone = true;
  } else {
    loader._queue->Enqueue(job);
  }
  return AssetHandle(std::move(job));
}

void AssetLoader::Poll() {
  AssetWorker& loader = Loader();
  std::vector<std::shared_ptr<LoadJob>> ready;
  std::erase_if(loader._pending, [&ready](const std::shared_ptr<LoadJob>& job) {
    if (!job->ParseDone.load(std::memory_order_acquire)) return false;
    ready.push_back(job);
    return true;
  });
  for (const auto& job : ready) {
    if (!job->Released) job->Result = detail::LoadTopLevel(job->Key, {}, &job->Files);
    job->Files.clear();
    job->Done = true;
  }
}

AssetWorker::AssetWorker(Runtime& runtime)
    : _runtime(runtime), _queue(std::make_unique<detail::AssetWorkQueue>()) {
  // On the simulated clock a frame takes no real time, so a load would finish after a number
  // of frames that depends on the machine; waiting for the parse keeps such runs repeatable.
  const bool repeatable = runtime.Options().SimulatedClock;
  _hook = runtime.AddHook(Runtime::Phase::PollInput, HookOrder::AssetCompletion, [repeatable] {
    if (repeatable) AssetLoader::WaitForParsing();
    AssetLoader::Poll();
  });
}

AssetWorker::~AssetWorker() {
  _runtime.RemoveHook(_hook);
}

int AssetLoader::RefCount(const std::string& key) {
  int count = 0;
  for (const auto& weak : Loader()._handles)
    if (auto job = weak.lock(); job && job->Key == key && !job->Released) ++count;
  return count;
}

int AssetLoader::PendingCount() {
  return static_cast<int>(Loader()._pending.size());
}

int AssetLoader::UnloadUnused() {
  return AssetDatabase::UnloadUnused();
}

void AssetLoader::WaitForParsing() {
  Loader()._queue->WaitIdle();
}

}  // namespace engine
