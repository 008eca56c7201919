// Index: [Section] Loading, [Section] Requests.

#include "game/levels/AsyncLevelSpawner.h"

#include <sstream>

#include "bridge/viewhub/UView.h"
#include "bridge/viewhub/ViewElement.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/levels/IFunnelOverride.h"
#include "game/levels/RemoteLevelSettings.h"

namespace game {

// Returns null when neither container has an override. The pointer is borrowed and the local
// shared_ptr ends with the call, so use it at once instead of storing it.
const IFunnelOverride* FindFunnelOverride() {
  std::shared_ptr<IFunnelOverride> found;
  // The scene container falls back to the project container by itself.
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(found);
  if (!found)
    if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(found);
  return found.get();
}

namespace {

// Stream formatting drops trailing zeros: 12.5 gives "12.5", where std::to_string would give
// "12.500000".
std::string FormatSeconds(float seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

AsyncLevelSpawner::AsyncLevelSpawner(std::vector<std::shared_ptr<LevelList>> funnels,
                                     LevelLoadingView* loadingView)
    : _funnels(std::move(funnels)), _loadingView(loadingView) {}

// A request starts a load on an entity of its own; later runs poll that entity until it is spawned
// as a level or dropped as failed.
void AsyncLevelSpawner::Run(ecs::Systems&) {
  // Loads are polled before requests are handled, so a level requested in this frame is
  // first looked at in the next one.
  FinishLoads();
  // Handled once however many requests are pending, so several in one frame start a single load.
  if (!_request.IsEmpty()) HandleRequest();
}

// [Section] Loading

void AsyncLevelSpawner::FinishLoads() {
  for (ecs::Entity e : _loading) {
    const AsyncLevelAsset& asset = _loading.Get<AsyncLevelAsset>(e);
    // A load that finishes early still waits out MinLoadSeconds, reporting its progress meanwhile,
    // so the loading screen does not just flash by.
    if (asset.Handle.IsDone() && _time->Time - asset.StartTime > MinLoadSeconds) {
      std::shared_ptr<engine::Prefab> prefab = asset.Handle.Result<engine::Prefab>();
      if (prefab && prefab->Root())
        Spawn(e, *prefab);
      else
        DropFailedLoad(e);
    } else if (LevelLoadingView* view = _loadingView.Get()) {
      view->RecordProgress(asset.Handle.Progress());
    }
  }
}

// Builds the level from a loaded prefab: a root entity for the whole instance, then one entity per
// view element. After that it marks the asset entity as spawned, hides the loading screen and
// resets the ball count.
void AsyncLevelSpawner::Spawn(ecs::Entity assetEntity, const engine::Prefab& prefab) {
  ecs::World& world = *_world;
  engine::Object* instance = engine::Instantiate(prefab);
  ecs::Entity root = world.NewEntity();
  bridge::UView& view = world.Add<bridge::UView>(root);
  view.SceneObject = instance;
  view.SceneTransform = &instance->GetTransform();
  // The root is not merely hidden when its entity dies, unlike the elements, which set this to
  // true.
  view.Deactivate = false;
  world.Add<LevelEntityTag>(root);
  SpawnElements(*instance);

  // One success ends the run of failures, so DropFailedLoad counts only consecutive ones.
  _failedInRow = 0;
  world.Add<AssetSpawnedTag>(assetEntity);
  world.Add<LevelSpawnedSignal>(assetEntity);
  if (LevelLoadingView* loadingView = _loadingView.Get()) loadingView->Hide();
  // Stored in the session first, because the panels below take their amount from there.
  _session->RemainingBullets = RemoteLevelBalls();
  for (ecs::Entity e : _remainingBalls)
    if (auto* panel = _remainingBalls.Get<RemainingBallsView>(e).View.Get())
      panel->SetAmount(_session->RemainingBullets);
  engine::Log::Info("New level ready. Time is " + FormatSeconds(engine::Time::Seconds()));
}

void AsyncLevelSpawner::SpawnElements(engine::Object& instance) {
  ecs::World& world = *_world;
  // Collected first: spawning removes the elements and may add objects to the tree.
  std::vector<engine::Ref<bridge::ViewElement>> elements;
  for (bridge::ViewElement* element : instance.GetComponentsInChildren<bridge::ViewElement>())
    elements.emplace_back(element);
  // With room for what play adds (balls, effects, one-frame events), so no pool grows in play.
  world.Reserve(static_cast<int>(elements.size()) + kPlayEntities);
  for (const auto& ref : elements) {
    bridge::ViewElement* element = ref.Get();
    // An element can be gone by its turn, since spawning an earlier one may remove objects.
    if (!element) continue;
    ecs::Entity e = world.NewEntity();
    world.Add<LevelEntityTag>(e);
    element->Spawn(e, world);
    // Elements are hidden, not destroyed, when their entity dies; the level root takes them.
    world.Add<bridge::UView>(e).Deactivate = true;
  }
}

void AsyncLevelSpawner::DropFailedLoad(ecs::Entity assetEntity) {
  AsyncLevelAsset& asset = _world->Get<AsyncLevelAsset>(assetEntity);
  // Copied out because the messages below need the key after the handle is released and the entity
  // deleted.
  const std::string key = asset.Handle.Key();
  asset.Handle.Release();
  _world->DelEntity(assetEntity);
  // Bounds the retries to one pass over the funnel: with 3 levels, the first two failures move on
  // and the third gives up. The null test comes first, so neither the length check nor StartLoad
  // sees a missing funnel.
  if (!_funnel || ++_failedInRow >= _funnel->Length()) {
    engine::Log::Error("AsyncLevelSpawner: level '" + key +
                       "' did not load as a prefab, nor did any other level of the funnel; "
                       "the previous level stays");
    _failedInRow = 0;
    return;
  }
  engine::Log::Error("AsyncLevelSpawner: level '" + key +
                     "' did not load as a prefab; going on to the next level");
  // Advanced before StartLoad, which reads CurrentLevel to pick the key. Saving makes the skip
  // last, so the next run does not begin at the failed level again.
  ++_progression->CurrentLevel;
  _progression->Save();
  StartLoad();
}

// [Section] Requests

void AsyncLevelSpawner::HandleRequest() {
  ecs::World& world = *_world;
  for (ecs::Entity e : _spawned) world.Add<CleanEntityTag>(e);

  const int id = ChooseFunnelId();
  // ChooseFunnelId never returns a negative id, but it returns 0 even when there are no funnels,
  // so the upper bound is still checked here.
  const LevelList* funnel = id < static_cast<int>(_funnels.size()) ? _funnels[id].get() : nullptr;
  if (!funnel || funnel->Length() == 0) {
    engine::Log::Error("AsyncLevelSpawner: level funnel " + std::to_string(id) +
                       " has no levels; the current level stays");
    return;
  }
  // A plain pointer into a list owned by _funnels. It is kept so that DropFailedLoad can go on
  // within the same funnel without choosing again.
  _funnel = funnel;
  _failedInRow = 0;
  StartLoad();

  // Reached only after a funnel with levels was found, so the early return above leaves the
  // level's entities untagged.
  for (ecs::Entity e : _levelEntities) world.Add<CleanEntityTag>(e);
  if (LevelLoadingView* view = _loadingView.Get()) view->Show();
}

// Needs _funnel to be set and not empty; both callers check this first.
void AsyncLevelSpawner::StartLoad() {
  const std::string& key = _funnel->Get(_progression->CurrentLevel);
  // Recorded when the load starts, not when the level appears, so a level that fails to load is
  // named here too. A key "forest" is stored as "[forest]".
  _progression->LastSpawnedLevel = "[" + key + "]";
  ecs::Entity assetEntity = _world->NewEntity();
  AsyncLevelAsset& asset = _world->Add<AsyncLevelAsset>(assetEntity);
  asset.Handle = engine::AssetLoader::LoadAsync(key);
  // Taken from the same clock that FinishLoads compares against MinLoadSeconds.
  asset.StartTime = _time->Time;
}

// An override that supplies an id wins over the remote setting, and one without an id falls
// through to it. Ids out of range from either source become 0: with 3 funnels, both 3 and -1 do.
int AsyncLevelSpawner::ChooseFunnelId() const {
  int id = 0;
  std::optional<int> debugId;
  if (const IFunnelOverride* debug = FindFunnelOverride()) debugId = debug->FunnelId();
  if (debugId) {
    id = *debugId;
    engine::Log::Info("Using funnel ID from DebugManager");
  } else {
    id = RemoteLevelFunnelId();
    engine::Log::Info("Using funnel ID from Remote Config");
  }
  if (id >= static_cast<int>(_funnels.size())) {
    engine::Log::Error("Level funnel ID is higher than funnels amount. Changing ID 0.");
    id = 0;
  } else if (id < 0) {
    engine::Log::Error("Level funnel ID is negative. Changing ID 0.");
    id = 0;
  }
  engine::Log::Info("Resulting funnel ID is " + std::to_string(id));
  return id;
}

}  // namespace game
