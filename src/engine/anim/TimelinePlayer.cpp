/*
 * Plays a timeline's tracks onto objects from one clock. Play, Pause, Resume, Stop and SetTime set
 * the state and the clock; Step advances the clock, wraps or ends it, and calls Evaluate, which
 * binds tracks to objects when needed and then samples curves or switches objects on and off.
 * Enabling the component registers it with the AnimationUpdater and disabling removes it. Bindings
 * are looked up once per timeline, so later changes to them need a Rebind.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationUpdater.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// With a duration of 5, a range from 3 to 5 is on at 5, while one from 1 to 3 is off at 3.
bool Inside(const TimelineRange& r, float time, float duration) {
  // A range reaching the end keeps its object on while the last frame holds.
  return time >= r.Start && (time < r.End || (time == r.End && r.End >= duration));
}

}  // namespace

std::string TimelinePlayer::Label() const {
  return "TimelinePlayer on '" + GetObject().Name() + "'";
}

// Warns once per player, so repeated calls without a timeline don't fill the log.
bool TimelinePlayer::EnsureReady() {
  if (!Timeline) {
    if (!_warnedNoTimeline) Log::Warning(Label() + " has no timeline");
    _warnedNoTimeline = true;
    return false;
  }
  if (!Timeline->Prepared()) Timeline->Prepare();
  return true;
}

void TimelinePlayer::Play() {
  if (!EnsureReady()) return;
  if (_state == TimelinePlayState::Paused) return Resume();
  if (_state == TimelinePlayState::Playing) return;
  _time = std::clamp(InitialTime, 0.0f, Duration());
  _state = TimelinePlayState::Playing;
  _hold = true;
}

void TimelinePlayer::Pause() {
  if (_state == TimelinePlayState::Playing) _state = TimelinePlayState::Paused;
}

void TimelinePlayer::Resume() {
  if (_state == TimelinePlayState::Paused) _state = TimelinePlayState::Playing;
}

void TimelinePlayer::Stop() {
  if (_state == TimelinePlayState::Stopped) return;
  _state = TimelinePlayState::Stopped;
  _time = 0;
  // Raised last, so a listener that calls Play finds the player already stopped and can start it
  // again.
  Stopped.Invoke();
}

void TimelinePlayer::SetTime(float seconds) {
  _time = std::clamp(seconds, 0.0f, Duration());
  _hold = true;
}

float TimelinePlayer::Duration() const {
  if (!Timeline) return 0;
  if (!Timeline->Prepared()) Timeline->Prepare();
  return Timeline->GetDuration();
}

void TimelinePlayer::Step(float seconds) {
  if (_state != TimelinePlayState::Playing) return;
  if (_hold)
    _hold = false;
  else
    _time += seconds;
  float duration = Duration();
  bool finished = false;
  if (_time >= duration) {
    if (WrapMode == TimelineWrapMode::Loop && duration > 0) {
      // Keeps the overshoot: with a duration of 2, a time of 2.2 goes on at 0.2, so loops don't
      // drift.
      _time = std::fmod(_time, duration);
    } else {
      _time = duration;
      finished = WrapMode == TimelineWrapMode::None;
    }
  }
  Evaluate();
  // Must follow Evaluate: Stop resets the time to 0, and the last frame would not be shown.
  if (finished) Stop();
}

void TimelinePlayer::Evaluate() {
  if (!EnsureReady()) return;
  Bind();
  const float duration = Timeline->GetDuration();
  for (size_t i = 0; i < Timeline->Tracks.size(); ++i) {
    const TimelineTrack& track = Timeline->Tracks[i];
    Object* target = _targets[i].Get();
    if (!track.Valid || !target) continue;
    if (track.Kind == TimelineTrackType::Transform) {
      const auto& bound = _curves.For(&track, track.Curves, *target, [this] { return Label(); });
      SampleCurves(track.Curves, bound, _time, 1);
      continue;
    }
    bool on = std::any_of(track.Active.begin(), track.Active.end(),
                          [&](const TimelineRange& r) { return Inside(r, _time, duration); });
    if (target->ActiveSelf() != on) target->SetActive(on);
  }
}

void TimelinePlayer::Bind() {
  if (_bound && _boundTo == Timeline.get()) return;
  _targets.clear();
  _curves.Clear();
  for (const TimelineTrack& track : Timeline->Tracks) {
    Object* target = TargetOf(track);
    if (!target && track.Valid)
      Log::Warning(Label() + ": track '" + track.Name + "' has no object at '" + track.Path + "'");
    // Null targets go in too, because Evaluate finds a track's target by the track's index.
    _targets.emplace_back(target);
  }
  _bound = true;
  _boundTo = Timeline.get();
}

Object* TimelinePlayer::TargetOf(const TimelineTrack& track) {
  for (const TimelineBinding& b : Bindings)
    if (b.Track == track.Name && b.Target) return b.Target.Get();
  return FindDescendant(GetObject(), track.Path);
}

void TimelinePlayer::Awake() {
  if (PlayOnAwake) Play();
}

void TimelinePlayer::OnEnable() {
  AnimationUpdater::Add(*this);
}

void TimelinePlayer::OnDisable() {
  AnimationUpdater::Remove(*this);
}

}  // namespace engine
