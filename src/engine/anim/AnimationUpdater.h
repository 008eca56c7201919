#pragma once

namespace engine {

class Animator;
class Runtime;
class TimelinePlayer;

// Advances every enabled animator, then every timeline player, once per frame in the
// runtime's AfterUpdate phase: after Update and the routines, before LateUpdate. Installed on
// the first animator or player enabled (or with Install).
class AnimationUpdater {
 public:
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static void Add(TimelinePlayer& player);
  static void Remove(TimelinePlayer& player);

  // One frame: scaled and real seconds, each taken by whoever asks for it.
  static void Step(float scaledDelta, float unscaledDelta);
  static void Install(Runtime& runtime);
};

inline void InstallAnimation(Runtime& runtime) {
  AnimationUpdater::Install(runtime);
}

}  // namespace engine
