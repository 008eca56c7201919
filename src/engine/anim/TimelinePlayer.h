#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/CurveBindings.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

enum class TimelinePlayState { Stopped, Playing, Paused };
// At the end: Hold stays on the last frame (still playing), Loop starts over, None stops.
enum class TimelineWrapMode { Hold, Loop, None };
enum class TimelineUpdateMode { GameTime, UnscaledGameTime };

// Binds a track by name to an object elsewhere than under the player.
struct TimelineBinding {
  std::string Track;
  Ref<Object> Target;

  template <class D>
  static void Describe(D& d) {
    d.Field("track", &TimelineBinding::Track);
    d.Field("target", &TimelineBinding::Target);
  }
};

// Plays a TimelineAsset on the objects under its own. It advances once per frame with the
// animators (after Update, before LateUpdate) while playing; paused it keeps its time and
// pose. With PlayOnAwake it starts when first enabled, showing its first frame at the next
// update.
class TimelinePlayer : public Behaviour {
 public:
  std::shared_ptr<TimelineAsset> Timeline;
  bool PlayOnAwake = true;
  TimelineWrapMode WrapMode = TimelineWrapMode::Hold;
  TimelineUpdateMode UpdateMode = TimelineUpdateMode::GameTime;
  float InitialTime = 0;
  std::vector<TimelineBinding> Bindings;

  template <class D>
  static void Describe(D& d) {
    d.Field("timeline", &TimelinePlayer::Timeline);
    d.Field("playOnAwake", &TimelinePlayer::PlayOnAwake);
    d.Field("wrapMode", &TimelinePlayer::WrapMode);
    d.Field("updateMode", &TimelinePlayer::UpdateMode);
    d.Field("initialTime", &TimelinePlayer::InitialTime);
    d.Field("bindings", &TimelinePlayer::Bindings);
  }

  // From InitialTime when stopped; when paused, the same as Resume.
  void Play();
  void Pause();
  void Resume();
  // Back to time 0 and stopped; the objects keep their last pose.
  void Stop();
  TimelinePlayState State() const { return _state; }
  float Time() const { return _time; }
  void SetTime(float seconds);
  float Duration() const;
  // Applies the timeline at the current time now.
  void Evaluate();

  // Raised when playback ends by itself (wrap mode None) or by Stop.
  Event<> Stopped;

  // Advances by `seconds` when playing and applies the pose (the runtime calls this).
  void Step(float seconds);
  // Forgets the bound objects, to look them up again.
  void Rebind() { _bound = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool EnsureReady();
  void Bind();
  Object* TargetOf(const TimelineTrack& track);
  std::string Label() const;

  TimelinePlayState _state = TimelinePlayState::Stopped;
  float _time = 0;
  bool _hold = false;  // The next step shows the current time without advancing.
  bool _bound = false;
  bool _warnedNoTimeline = false;
  const TimelineAsset* _boundTo = nullptr;
  std::vector<Ref<Object>> _targets;  // Per track.
  CurveBindings _curves;
};

}  // namespace engine
