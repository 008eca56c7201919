/*
 * Drives animators and timeline players from one hook that runs each frame. Both join and leave
 * through static calls that find the current runtime's updater, and their callbacks may do so
 * while a step is running. The Stepping flag guards that: removals during a step only blank their
 * entry, and the lists are compacted once both loops are done. The updater also remembers which
 * unanswered event names were already seen.
 */
#include "engine/anim/AnimationUpdater.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Entries go null when removed mid-step and are compacted after it.
template <class T>
struct LiveList {
  std::vector<T*> Items;
  bool Dirty = false;

  void Add(T& item) {
    // A second Add of a listed item does nothing, so it is not stepped twice in a frame.
    if (std::find(Items.begin(), Items.end(), &item) == Items.end()) Items.push_back(&item);
  }
  void Remove(T& item, bool stepping) {
    auto found = std::find(Items.begin(), Items.end(), &item);
    if (found == Items.end()) return;
    *found = nullptr;
    Dirty = true;
    // Erasing during a step would shift the entries under the loop's index: in [A, B, C], dropping
    // A while B steps moves C to slot 1, and the loop goes on to 2 without it.
    if (!stepping) Compact();
  }
  void Compact() {
    if (Dirty) std::erase(Items, nullptr);
    Dirty = false;
  }
};

}  // namespace

struct AnimationUpdater::Lists {
  LiveList<Animator> Animators;
  LiveList<TimelinePlayer> Players;
  bool Stepping = false;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> Unanswered;
};

AnimationUpdater::AnimationUpdater(Runtime& runtime)
    : _runtime(runtime), _lists(std::make_unique<Lists>()) {
  // The hook captures `this`, so the destructor has to remove it.
  _hook = runtime.AddHook(Runtime::Phase::AfterUpdate, HookOrder::Animation,
                          [this] { Step(Time::Delta(), Time::UnscaledDelta()); });
}

AnimationUpdater::~AnimationUpdater() {
  _runtime.RemoveHook(_hook);
}

// Leaving needs no updater: an animator may go after its runtime did.
AnimationUpdater::Lists* AnimationUpdater::Current() {
  Runtime* runtime = Runtime::Current();
  AnimationUpdater* updater = runtime ? runtime->Find<AnimationUpdater>() : nullptr;
  return updater ? updater->_lists.get() : nullptr;
}

void AnimationUpdater::Add(Animator& animator) {
  Runtime::Current<AnimationUpdater>()._lists->Animators.Add(animator);
}

void AnimationUpdater::Remove(Animator& animator) {
  if (Lists* lists = Current()) lists->Animators.Remove(animator, lists->Stepping);
}

void AnimationUpdater::Add(TimelinePlayer& player) {
  Runtime::Current<AnimationUpdater>()._lists->Players.Add(player);
}

void AnimationUpdater::Remove(TimelinePlayer& player) {
  if (Lists* lists = Current()) lists->Players.Remove(player, lists->Stepping);
}

bool AnimationUpdater::FirstUnanswered(std::string_view function) {
  Lists& lists = *Runtime::Current<AnimationUpdater>()._lists;
  if (lists.Unanswered.contains(function)) return false;
  lists.Unanswered.emplace(function);
  return true;
}

void AnimationUpdater::Step(float scaledDelta, float unscaledDelta) {
  Lists& lists = *_lists;
  // A step started from inside a callback would advance items twice and compact the lists under
  // the outer loop.
  if (lists.Stepping) return;
  lists.Stepping = true;
  // Indexes, not iterators: events and callbacks may enable more of them.
  for (size_t i = 0; i < lists.Animators.Items.size(); ++i)
    if (Animator* a = lists.Animators.Items[i])
      a->Step(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
  // The size is read again on each pass, so a player enabled by an animator's event or by an
  // earlier player still steps this frame.
  for (size_t i = 0; i < lists.Players.Items.size(); ++i)
    if (TimelinePlayer* p = lists.Players.Items[i])
      p->Step(p->UpdateMode == TimelineUpdateMode::UnscaledGameTime ? unscaledDelta : scaledDelta);
  // Cleared before compacting; from here on a removal compacts its list at once.
  lists.Stepping = false;
  lists.Animators.Compact();
  lists.Players.Compact();
}

}  // namespace engine
