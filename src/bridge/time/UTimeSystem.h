/*
 * Declares the system that refreshes the injected TimeService, from which TimedDestructorSystem
 * reads its DeltaTime.
 */
#pragma once

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"

namespace bridge {

class UTimeSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<TimeService> _time{this};
};

}  // namespace bridge
