#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A loaded scene: the owner of its root objects.
class Scene {
 public:
  Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  Object* CreateObject(std::string name = "Object");
  const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
  Object* Find(const std::string& name) const;  // Root objects only.
  // Holds something (the scene's own asset) for as long as the scene is loaded.
  void KeepLoaded(std::shared_ptr<void> keep) { _keep.push_back(std::move(keep)); }

 private:
  friend class Object;
  friend class SceneManager;
  friend void DontDestroyOnLoad(Object*);
  void AdoptRoot(std::unique_ptr<Object> object);
  std::unique_ptr<Object> ReleaseRoot(Object* object);
  void TeardownAll();

  int _buildIndex;
  std::string _name;
  std::vector<std::unique_ptr<Object>> _roots;
  std::vector<std::shared_ptr<void>> _keep;
};

// Completion of an asynchronous load, polled on the main thread.
struct AsyncOperation {
  bool IsDone = false;
  float Progress = 0.0f;
};

// Scenes by build index, one active scene plus the persistent scene. Loads take effect at
// the end of the frame that asked for them, so no object is freed under running code.
class SceneManager {
 public:
  struct Entry {
    std::string Name;
    std::string AssetKey;
  };
  // Fills a freshly created scene from its asset; set by the asset system.
  using Loader = std::function<void(Scene& scene, const std::string& assetKey)>;

  SceneManager();
  ~SceneManager();

  void SetBuildList(std::vector<Entry> entries) { _buildList = std::move(entries); }
  const std::vector<Entry>& BuildList() const { return _buildList; }
  void SetLoader(Loader loader) { _loader = std::move(loader); }
  int IndexOf(const std::string& name) const;

  Scene* ActiveScene() const { return _active.get(); }
  Scene& PersistentScene() { return *_persistent; }

  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Carries out a requested load now (the runtime calls this at the end of a frame).
  void ApplyPendingLoad();
  bool HasPendingLoad() const { return _pendingIndex >= 0; }
  void UnloadAll();

 private:
  std::vector<Entry> _buildList;
  Loader _loader;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  int _pendingIndex = -1;
  std::vector<std::shared_ptr<AsyncOperation>> _pendingOps;
};

}  // namespace engine
