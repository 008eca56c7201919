#pragma once

namespace bridge {

// The world's one view of frame time; filled by UTimeSystem at the start of every frame.
struct TimeService {
  float Time = 0;
  float DeltaTime = 0;
  // Physics time to simulate this frame; written by the fixed-track issuer and the physics runner.
  float FixedTrackDelta = 0;
};

}  // namespace bridge
