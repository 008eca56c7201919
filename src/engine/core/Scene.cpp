/*
 * Keeps trees of objects by owning their roots, and swaps the active scene when the frame loop
 * asks for it. A load request only stores an index; Runtime::Frame later calls ApplyPendingLoad,
 * which tears the old scene down, builds the new one and completes the waiting operations. Loads
 * leave the persistent scene alone.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() {
  TeardownAll();
  _keep.clear();
}

Object* Scene::CreateObject(std::string name) {
  // Uses new directly because the constructor is private and make_unique is no friend of Object.
  auto object = std::unique_ptr<Object>(new Object(std::move(name), this));
  Object* raw = object.get();
  _roots.push_back(std::move(object));
  return raw;
}

Object* Scene::Find(const std::string& name) const {
  for (const auto& r : _roots)
    if (r->Name() == name) return r.get();
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Object> object) {
  object->_parent = nullptr;
  object->SetSceneRecursive(this);
  _roots.push_back(std::move(object));
}

// Hands ownership to the caller, or returns null when the object is not a root here. The object's
// scene pointer stays as it was until AdoptRoot updates the whole tree.
std::unique_ptr<Object> Scene::ReleaseRoot(Object* object) {
  auto it = std::find_if(_roots.begin(), _roots.end(),
                         [object](const auto& r) { return r.get() == object; });
  if (it == _roots.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

// Marks the whole batch as pending before any callback runs, and frees it only after all were
// notified, so callbacks can still reach the other roots of the batch.
void Scene::TeardownAll() {
  // Callbacks may create or destroy objects; take the roots out first.
  while (!_roots.empty()) {
    std::vector<std::unique_ptr<Object>> roots = std::move(_roots);
    _roots.clear();
    for (auto& r : roots) r->_destroyPending = true;
    for (auto& r : roots) r->NotifyTeardown();
    roots.clear();
  }
}

// A runtime always has an active scene, so objects can be made before any load.
SceneManager::SceneManager()
    : _active(std::make_unique<Scene>(-1, "Untitled")),
      _persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
  UnloadAll();
}

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < _buildList.size(); ++i)
    if (_buildList[i].Name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list");
    return;
  }
  _pendingIndex = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  LoadScene(buildIndex);
  if (_pendingIndex != buildIndex) {
    op->IsDone = true;  // Rejected: nothing will load, so waiting must not hang.
    return op;
  }
  _pendingOps.push_back(op);
  return op;
}

void SceneManager::ApplyPendingLoad() {
  if (_pendingIndex < 0) return;
  int index = _pendingIndex;
  // Cleared before any callback or the loader runs, so a LoadScene call made there survives as the
  // next request.
  _pendingIndex = -1;
  if (_active) {
    std::unique_ptr<Scene> old = std::move(_active);
    old->TeardownAll();
  }
  const Entry& entry = _buildList[index];
  _active = std::make_unique<Scene>(index, entry.Name);
  if (_loader) _loader(*_active, entry.AssetKey);
  // Completes every waiting operation, including one whose index a later request replaced.
  for (auto& op : _pendingOps) {
    op->Progress = 1.0f;
    op->IsDone = true;
  }
  _pendingOps.clear();
}

void SceneManager::UnloadAll() {
  if (_active) _active->TeardownAll();
  _active.reset();
  if (_persistent) _persistent->TeardownAll();
}

}  // namespace engine
