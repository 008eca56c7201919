#include "engine/anim/AnimationUpdater.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Time.h"
#include "engine/tween/LazyHook.h"

namespace engine {

namespace {

// Entries go null when removed mid-step and are compacted after it.
template <class T>
struct LiveList {
  std::vector<T*> Items;
  bool Dirty = false;

  void Add(T& item) {
    if (std::find(Items.begin(), Items.end(), &item) == Items.end()) Items.push_back(&item);
  }
  void Remove(T& item, bool stepping) {
    auto found = std::find(Items.begin(), Items.end(), &item);
    if (found == Items.end()) return;
    *found = nullptr;
    Dirty = true;
    if (!stepping) Compact();
  }
  void Compact() {
    if (Dirty) std::erase(Items, nullptr);
    Dirty = false;
  }
};

struct Lists {
  LiveList<Animator> Animators;
  LiveList<TimelinePlayer> Players;
  bool Stepping = false;
};

Lists& TheLists() {
  static Lists lists;
  return lists;
}

void RunHook() {
  AnimationUpdater::Step(Time::Delta(), Time::UnscaledDelta());
}

void Forget() {
  TheLists().Animators.Items.clear();
  TheLists().Players.Items.clear();
}

detail::LazyHook& Hook() {
  static detail::LazyHook hook(Runtime::Phase::AfterUpdate, &RunHook, &Forget);
  return hook;
}

}  // namespace

void AnimationUpdater::Add(Animator& animator) {
  Hook().Ensure();
  TheLists().Animators.Add(animator);
}

void AnimationUpdater::Remove(Animator& animator) {
  TheLists().Animators.Remove(animator, TheLists().Stepping);
}

void AnimationUpdater::Add(TimelinePlayer& player) {
  Hook().Ensure();
  TheLists().Players.Add(player);
}

void AnimationUpdater::Remove(TimelinePlayer& player) {
  TheLists().Players.Remove(player, TheLists().Stepping);
}

void AnimationUpdater::Step(float scaledDelta, float unscaledDelta) {
  Lists& lists = TheLists();
  if (lists.Stepping) return;
  lists.Stepping = true;
  // Indexes, not iterators: events and callbacks may enable more of them.
  for (size_t i = 0; i < lists.Animators.Items.size(); ++i)
    if (Animator* a = lists.Animators.Items[i])
      a->Step(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
  for (size_t i = 0; i < lists.Players.Items.size(); ++i)
    if (TimelinePlayer* p = lists.Players.Items[i])
      p->Step(p->UpdateMode == TimelineUpdateMode::UnscaledGameTime ? unscaledDelta : scaledDelta);
  lists.Stepping = false;
  lists.Animators.Compact();
  lists.Players.Compact();
}

void AnimationUpdater::Install(Runtime& runtime) {
  Hook().Ensure(runtime);
}

}  // namespace engine
