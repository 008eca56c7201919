#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

class Animator;
class TimelinePlayer;

// The runtime's animation: advances every enabled animator, then every timeline player, once
// per frame in the AfterUpdate phase (after Update and the routines, before LateUpdate).
// Animators and players join while enabled.
class AnimationUpdater final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Animation;
  explicit AnimationUpdater(Runtime& runtime);
  ~AnimationUpdater() override;
  AnimationUpdater(const AnimationUpdater&) = delete;
  AnimationUpdater& operator=(const AnimationUpdater&) = delete;

  // On the current runtime's updater.
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static void Add(TimelinePlayer& player);
  static void Remove(TimelinePlayer& player);

  // One frame: scaled and real seconds, each taken by whoever asks for it.
  void Step(float scaledDelta, float unscaledDelta);

  // True the first time the current runtime sees an event of `function` nobody answers.
  static bool FirstUnanswered(std::string_view function);

 private:
  struct Lists;
  static Lists* Current();

  Runtime& _runtime;
  int _hook = 0;
  std::unique_ptr<Lists> _lists;
};

}  // namespace engine
