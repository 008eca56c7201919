#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace services {

// The start-up component that makes the event-log service usable: it asks the service bound
// in the project container to check its dependencies and completes the check a frame later.
class EventLogStartup final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D&) {}

  void Start() override;

 private:
  engine::Routine Check();
};

}  // namespace services
