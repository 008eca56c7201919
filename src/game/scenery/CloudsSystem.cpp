/*
 * Keeps a sky of drifting clouds going by recycling a pool of view objects. The first Run fills
 * the pool and places the initial clouds; after that, batches are spawned at random intervals and
 * each live cloud is aged once per pass. A cloud entity carries its view, direction and original
 * scale, while its DestroyTag holds the remaining life. Just before that life runs out, the view
 * is taken off the entity and returned to the pool, ready for a later cloud.
 */
#include "game/scenery/CloudsSystem.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"

namespace game {

namespace {

constexpr float kShrinkStartsAt = 1.5f;
// Slightly shorter than the 1.5 seconds of life left when shrinking starts, so the tween can
// finish before the cloud is retired.
constexpr float kShrinkSeconds = 1.47f;
constexpr float kShrinkTo = 0.05f;
constexpr float kPopInFrom = 0.1f;
constexpr float kPopInSeconds = 0.35f;

// Picks a random offset in a box centred on zero, with d as half its size.
engine::Vec3 Spread(const engine::Vec3& d) {
  using engine::Random;
  return {Random::Range(-d.x, d.x), Random::Range(-d.y, d.y), Random::Range(-d.z, d.z)};
}

}  // namespace

void CloudsSystem::Run(ecs::Systems& systems) {
  if (!_config) return;
  ecs::World& world = systems.GetWorld();
  if (!_initialCloudsSpawned) {
    // Set before the work, so a config without templates does not cause a new fill attempt on
    // every pass.
    _initialCloudsSpawned = true;
    FillPool();
    for (int i = 0; i < kInitialClouds; ++i) CreateCloud(world, _config->InitialSpawnDelta);
  }
  // LastSpawnTime starts at -1000 and SpawnDelay at 0, so the first pass also spawns a batch on
  // top of the initial clouds.
  if (_time->Time - LastSpawnTime > SpawnDelay) SpawnBatch(world);
  for (ecs::Entity e : _clouds)
    Age(_clouds.Get<Cloud>(e), _clouds.Get<bridge::DestroyTag>(e).DestroyTime);
}

void CloudsSystem::SpawnBatch(ecs::World& world) {
  const CloudsConfig& c = *_config;
  CloudsBatch = engine::Random::Range(c.MinCloudsPerBatch, c.MaxCloudsPerBatch);
  SpawnDelay = engine::Random::Range(c.MinSpawnTime, c.MaxSpawnTime);
  LastSpawnTime = _time->Time;
  // Trims the batch to the free places: with 7 of 8 clouds up, a batch of 2 becomes 1. A negative
  // result just skips the loop.
  CloudsBatch = std::min(CloudsBatch, c.MaxClouds - _clouds.Count());
  for (int i = 0; i < CloudsBatch; ++i) CreateCloud(world, c.SpawnDelta);
}

void CloudsSystem::CreateCloud(ecs::World& world, const engine::Vec3& spread) {
  // The view is fetched before the entity is made, so a failure leaves no cloud without a view
  // behind.
  engine::Object* view = TakeView();
  if (!view) return;
  const CloudsConfig& c = *_config;
  ecs::Entity e = world.NewEntity();
  Cloud& cloud = world.Add<Cloud>(e);
  cloud.View = view;
  engine::Transform& transform = view->GetTransform();
  // Must be read before the pop-in scale is applied, because Retire puts this value back.
  cloud.InitScale = transform.LocalScale();

  float speed = engine::Random::Range(c.MinSpeed, c.MaxSpeed);
  // Slightly more clouds come from the left than from the right.
  const bool fromLeft = engine::Random::Range(-1.0f, 1.0f) < 0.1f;
  if (!fromLeft) speed = -speed;
  transform.SetPosition((fromLeft ? c.LeftSpawnPoint : c.RightSpawnPoint) + Spread(spread));
  cloud.Direction = {speed, 0, 0};
  // The tag also brings the entity into _clouds, which requires both components.
  world.Add<bridge::DestroyTag>(e).DestroyTime =
      engine::Random::Range(c.MinLifeTime, c.MaxLifeTime);

  const engine::Vec3 small = cloud.InitScale * kPopInFrom;
  transform.SetLocalScale(small);
  // Yields 8, 9 or 10, as the upper bound is excluded. From a tenth of the original scale the
  // cloud grows to 0.8, 0.9 or 1.0 of it, which varies the sizes.
  const int k = engine::Random::Range(8, 11);
  engine::tween::Scale(transform, small * static_cast<float>(k), kPopInSeconds);
}

// As many views as clouds can be up at once, made with the level rather than during play.
void CloudsSystem::FillPool() {
  const auto count = static_cast<size_t>(std::max(_config->MaxClouds, kInitialClouds));
  _cloudsPool.reserve(count);
  while (_cloudsPool.size() < count) {
    engine::Object* view = NewView();
    // Without a view the pool would never reach its count and the loop would not end.
    if (!view) return;
    view->SetActive(false);
    _cloudsPool.emplace_back(view);
  }
}

engine::Object* CloudsSystem::TakeView() {
  while (!_cloudsPool.empty()) {
    engine::Object* pooled = _cloudsPool.front().Get();
    _cloudsPool.erase(_cloudsPool.begin());
    if (!pooled) continue;  // Gone with its scene.
    pooled->SetActive(true);
    return pooled;
  }
  // An empty pool is not an error; a new view is made and joins the pool when it retires.
  return NewView();
}

engine::Object* CloudsSystem::NewView() {
  const auto& templates = _config->Clouds;
  // An empty list and an empty entry both end up as null here and share the single warning below.
  const engine::Object* original =
      templates.empty()
          ? nullptr
          : templates[engine::Random::Range(0, static_cast<int>(templates.size()))].Get();
  if (original) return engine::Instantiate(*original);
  if (!_warnedNoTemplate) {
    _warnedNoTemplate = true;
    engine::Log::Warning("CloudsSystem: the clouds config '" + _config->Key() +
                         "' has a missing or no cloud template; no cloud is made");
  }
  return nullptr;
}

// Only reads destroyTime, the seconds left; the countdown itself happens elsewhere.
void CloudsSystem::Age(Cloud& cloud, float& destroyTime) {
  engine::Object* view = cloud.View.Get();
  if (!view) return;
  engine::Transform& transform = view->GetTransform();
  if (!cloud.KillEffectPlayed && destroyTime < kShrinkStartsAt) {
    // Guards against starting the tween again on each pass, every time from an already smaller
    // scale.
    cloud.KillEffectPlayed = true;
    engine::tween::Scale(transform, transform.LocalScale() * kShrinkTo, kShrinkSeconds);
  }
  const float dt = _time->DeltaTime;
  // The timed destructor removes the entity later in this frame when its countdown reaches
  // zero; an exact hit counts too, or the object would be lost to the pool.
  if (dt >= destroyTime) {
    Retire(cloud, *view);
    return;
  }
  transform.SetPosition(transform.Position() + cloud.Direction * dt);
}

void CloudsSystem::Retire(Cloud& cloud, engine::Object& view) {
  // A shrink tween still running would go on changing the scale restored below.
  engine::Tweener::Kill(&view.GetTransform());
  _cloudsPool.emplace_back(&view);
  view.SetActive(false);
  view.GetTransform().SetLocalScale(cloud.InitScale);
  // Cuts the entity's link to the view. If the entity were aged again, Age would stop at the
  // missing view and not pool it twice.
  cloud.View = {};
}

}  // namespace game
