#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace engine {

enum class TimelineTrackType { Transform, Activation };

struct TimelineRange {
  float Start = 0;
  float End = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("start", &TimelineRange::Start);
    d.Field("end", &TimelineRange::End);
  }
};

// One track of a timeline, bound to the object at `path` under the player's object (or to
// the player's binding of the same name). A "transform" track plays its curves (paths inside
// them are relative to the bound object); an "activation" track keeps the bound object active
// inside its ranges ([start, end)) and inactive outside them.
struct TimelineTrack {
  std::string Name;
  std::string Type = "transform";
  std::string Path;
  std::vector<AnimationCurve> Curves;
  std::vector<TimelineRange> Active;

  TimelineTrackType Kind = TimelineTrackType::Transform;  // Set by Prepare.
  bool Valid = true;

  template <class D>
  static void Describe(D& d) {
    d.Field("name", &TimelineTrack::Name);
    d.Field("type", &TimelineTrack::Type);
    d.Field("path", &TimelineTrack::Path);
    d.Field("curves", &TimelineTrack::Curves);
    d.Field("active", &TimelineTrack::Active);
  }

  float End() const;
};

// Tracks on one clock ("kind": "timeline" files), played by a TimelinePlayer.
class TimelineAsset : public Asset {
 public:
  float Duration = 0;  // 0 or less: where the last track ends.
  std::vector<TimelineTrack> Tracks;

  template <class D>
  static void Describe(D& d) {
    d.Field("duration", &TimelineAsset::Duration);
    d.Field("tracks", &TimelineAsset::Tracks);
  }

  void OnLoaded() override { Prepare(); }
  // Checks the tracks and works out the duration; timelines built in code call it once
  // filled (a player does so on first use).
  void Prepare();
  bool Prepared() const { return _prepared; }
  float GetDuration() const { return _duration; }

 private:
  float _duration = 0;
  bool _prepared = false;
};

}  // namespace engine
