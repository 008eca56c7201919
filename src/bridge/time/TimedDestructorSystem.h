#pragma once

#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"

namespace bridge {

// Counts every DestroyTag down and destroys the entity when its time is up.
class TimedDestructorSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<TimeService> _time{this};
  ecs::Filter<ecs::Inc<DestroyTag>> _dying{this};
};

}  // namespace bridge
