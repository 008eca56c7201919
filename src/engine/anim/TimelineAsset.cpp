/*
 * Prepares a timeline for playing: resolves each track's type, prepares its curves and works out
 * the total duration.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

float TimelineTrack::End() const {
  // Starting at 0 means an empty track adds nothing to the duration.
  float end = 0;
  if (Kind == TimelineTrackType::Transform) {
    for (const AnimationCurve& c : Curves)
      if (c.Valid) end = std::max(end, c.LastKeyTime());
  } else {
    for (const TimelineRange& r : Active) end = std::max(end, r.End);
  }
  return end;
}

void TimelineAsset::Prepare() {
  const std::string label = AssetLabel(*this, "timeline");
  float end = 0;
  for (size_t i = 0; i < Tracks.size(); ++i) {
    TimelineTrack& track = Tracks[i];
    std::string at = label + " at /tracks/" + std::to_string(i);
    // Set again on each call, so a track whose type was corrected comes back.
    track.Valid = true;
    if (track.Type == "transform") {
      track.Kind = TimelineTrackType::Transform;
    } else if (track.Type == "activation") {
      track.Kind = TimelineTrackType::Activation;
    } else {
      track.Valid = false;
      Log::Warning(at + "/type: unknown track type '" + track.Type +
                   "', expected transform or activation; the track is left out");
      continue;
    }
    for (size_t c = 0; c < track.Curves.size(); ++c) {
      std::string problem = track.Curves[c].Prepare();
      if (!problem.empty()) Log::Warning(at + "/curves/" + std::to_string(c) + ": " + problem);
    }
    // Comes after the curves are prepared, since End counts only valid ones.
    end = std::max(end, track.End());
  }
  // A positive Duration wins even over longer tracks: with tracks ending at 2.5 and 4, Duration 3
  // gives 3 and Duration 0 gives 4.
  _duration = Duration > 0 ? Duration : end;
  _prepared = true;
}

}  // namespace engine
