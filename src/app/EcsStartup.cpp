/*
 * Builds an ECS world and its systems on enable, runs them each update and tears them down on
 * disable or destroy. The end-frame group is created before the providers so they can add to it,
 * but joins the main group after theirs. Injection precedes Init.
 */
#include "app/EcsStartup.h"

#include "app/ISystemsProvider.h"
#include "bridge/time/TimeService.h"
#include "bridge/time/UTimeSystem.h"
#include "engine/core/FrameProbe.h"

namespace app {

void EcsStartup::OnEnable() {
  _world = std::make_unique<ecs::World>();
  _systems = std::make_unique<ecs::Systems>(*_world);
  auto endFrame = std::make_unique<ecs::Systems>(*_world, "EndFrame");
  _systems->Add<bridge::UTimeSystem>();
  for (auto& entry : _systemProviders)
    if (auto* provider = dynamic_cast<ISystemsProvider*>(entry.Get()))
      _systems->Add(provider->GetSystems(*_world, *endFrame, *_systems));
  _systems->Add(std::move(endFrame));
  _systems->Inject(std::make_shared<bridge::TimeService>());
  _systems->Init();
}

void EcsStartup::Update() {
  engine::FrameProbe probe(engine::ProbePoint::MainSystems);
  if (_systems) _systems->Run();
}

void EcsStartup::OnDisable() {
  Teardown();
}
void EcsStartup::OnDestroy() {
  Teardown();
}

// Disable and destroy both come here; the null check makes the second call harmless. Systems go
// first because they were built on a reference to the world.
void EcsStartup::Teardown() {
  if (!_systems) return;
  _systems->Destroy();
  _systems.reset();
  _world.reset();
}

}  // namespace app
