/*
 * Simulates playback with timestamps: Play records a start time and length, and later queries
 * compare them with the clock. Nothing runs in the background to end a voice; it lapses once Over
 * says so, and Prune removes lapsed entries when Play or PlayingCount runs.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A voice outlives its clock when a new runtime resets time; it counts as over then.
bool Over(double start, double length, bool loop, double now) {
  // A 2 second clip started at 10 is over from 12 on, or at any time before 10; a loop is over
  // only in the second case.
  return now < start || (!loop && now - start >= length);
}

double Now() {
  return static_cast<double>(Time::UnscaledSeconds());
}

}  // namespace

VoiceId NullAudioDevice::Play(VoiceParams params) {
  if (!params.Clip || params.Clip->SampleFrames() == 0) return 0;
  Prune();
  _voices.push_back({++_next, Now(), params.Clip->Length(), params.Loop});
  return _next;
}

void NullAudioDevice::Stop(VoiceId voice) {
  std::erase_if(_voices, [voice](const Voice& v) { return v.Id == voice; });
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) {
  auto it =
      std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.Id == id; });
  if (it == _voices.end()) return nullptr;
  // A lapsed voice can still be in the list until the next Prune, so it is hidden here.
  if (Over(it->Start, it->Length, it->Loop, Now())) return nullptr;
  return &*it;
}

void NullAudioDevice::Prune() {
  const double now = Now();
  std::erase_if(_voices, [now](const Voice& v) { return Over(v.Start, v.Length, v.Loop, now); });
}

bool NullAudioDevice::IsPlaying(VoiceId voice) {
  return Find(voice) != nullptr;
}

float NullAudioDevice::Time(VoiceId voice) {
  const Voice* v = Find(voice);
  if (!v) return 0;
  const double elapsed = Now() - v->Start;
  // A looping 2 second clip reads 1.5 after 5.5 seconds.
  return static_cast<float>(v->Loop ? std::fmod(elapsed, v->Length) : elapsed);
}

int NullAudioDevice::PlayingCount() {
  Prune();
  return static_cast<int>(_voices.size());
}

}  // namespace engine
