#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// Moves the game to the next level a set time after Issue (bound on its screen's template).
// Issuing again restarts the wait.
class NextLevelIssuer : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_issueTime", &NextLevelIssuer::_issueTime);
  }

  // Keeps the world the state is created in.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Issue();
  void SetIssueTime(float seconds) { _issueTime = seconds; }

 private:
  float _issueTime = 1;
  ecs::World* _world = nullptr;
  engine::RoutineId _routine = 0;
};

// The same delayed move to the next level, started by Do and cancelled by End.
class NextLevelStateTransition : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_transtionTime", &NextLevelStateTransition::_transtionTime);
  }

  void Init(ecs::World& world, ecs::Entity screen) override;
  void Do();
  void End();
  void SetTransitionTime(float seconds) { _transtionTime = seconds; }

 private:
  float _transtionTime = 1;
  ecs::World* _world = nullptr;
  engine::RoutineId _routine = 0;
};

}  // namespace gameui
