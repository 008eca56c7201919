/*
 * Fetches the event-log service from the project container and completes its dependency check one
 * frame later, warning if either the service or its outbox is missing.
 */
#include "services/analytics/EventLogStartup.h"

#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "services/analytics/EventLogService.h"

namespace services {

void EventLogStartup::Start() {
  StartRoutine(Check());
}

engine::Routine EventLogStartup::Check() {
  std::shared_ptr<EventLogService> service;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(service);
  // A missing container and a missing binding both leave `service` null, so this one test covers
  // the two.
  if (!service) {
    engine::Log::Warning("EventLogStartup: no event-log service is bound");
    co_return;
  }
  co_await engine::NextFrame{};
  service->CompleteDependencyCheck([](bool available) {
    if (!available) engine::Log::Warning("Event log: no outbox, events of this run are not kept");
  });
}

}  // namespace services
