#include "Sounds.h"

#include "Synth.h"

namespace sfxgen {
namespace {

// A body struck by a ball: a falling low thump under a short burst of dull noise.
engine::PcmSound Hit() {
  Buffer b = Silence(0.3f);
  Noise n(11);
  AddTone(b, 0, 0.3f, Wave::Sine, {160, 55}, {0.002f, 0.18f});
  AddNoise(b, n, 0, 0.08f, {2500, 400}, {0.001f, 0.05f, 0.8f});
  return Finish(b);
}

// Two hollow resonances that die out fast, the way a wooden block answers a knock.
engine::PcmSound WoodKnock() {
  Buffer b = Silence(0.22f);
  Noise n(23);
  AddTone(b, 0, 0.22f, Wave::Sine, {820, 780}, {0.001f, 0.09f});
  AddTone(b, 0, 0.22f, Wave::Sine, {1310, 1270}, {0.001f, 0.05f, 0.6f});
  AddTone(b, 0, 0.22f, Wave::Triangle, {210, 190}, {0.001f, 0.07f, 0.5f});
  AddNoise(b, n, 0, 0.03f, {3000, 1500}, {0.0005f, 0.015f, 0.7f}, true);
  return Finish(b, 0.85f);
}

// A soft puff of smoke: filtered noise whose brightness drops as it fades.
engine::PcmSound Poof() {
  Buffer b = Silence(0.5f);
  Noise n(37);
  AddNoise(b, n, 0, 0.5f, {2800, 250}, {0.025f, 0.4f});
  AddTone(b, 0, 0.3f, Wave::Sine, {120, 70}, {0.01f, 0.2f, 0.3f});
  return Finish(b, 0.8f);
}

// A rising major arpeggio that ends on a held octave.
engine::PcmSound WinJingle() {
  Buffer b = Silence(1.0f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    const float start = 0.11f * static_cast<float>(i);
    const float decay = i == 3 ? 0.6f : 0.22f;
    AddTone(b, start, 1.0f - start, Wave::Triangle, {notes[i], notes[i]}, {0.005f, decay},
            i == 3 ? 6.0f : 0.0f, 0.004f);
    AddTone(b, start, 1.0f - start, Wave::Square, {notes[i], notes[i]},
            {0.005f, decay * 0.6f, 0.15f});
  }
  return Finish(b, 0.8f);
}

// Three falling "wah" notes, the last one sagging.
engine::PcmSound Fail() {
  Buffer b = Silence(0.9f);
  const Sweep notes[] = {{392, 380}, {349, 338}, {311, 250}};
  for (int i = 0; i < 3; ++i) {
    const float start = 0.2f * static_cast<float>(i);
    const float length = i == 2 ? 0.5f : 0.2f;
    AddTone(b, start, length, Wave::Square, notes[i], {0.01f, length * 1.6f, 0.35f}, 5.0f, 0.01f);
    AddTone(b, start, length, Wave::Triangle, notes[i], {0.01f, length * 1.6f});
  }
  return Finish(b, 0.75f);
}

// A short tick for interface buttons.
engine::PcmSound Click() {
  Buffer b = Silence(0.05f);
  Noise n(41);
  AddTone(b, 0, 0.05f, Wave::Sine, {2100, 1500}, {0.0005f, 0.02f});
  AddNoise(b, n, 0, 0.01f, {4000, 2000}, {0.0002f, 0.006f, 0.5f}, true);
  return Finish(b, 0.7f);
}

// Air rushing past a launched ball: band-passed noise that swells and passes by.
engine::PcmSound Whoosh() {
  Buffer b = Silence(0.4f);
  Noise n(53);
  AddNoise(b, n, 0, 0.4f, {350, 1800}, {0.18f, 0.2f}, true);
  AddNoise(b, n, 0.05f, 0.35f, {600, 2500}, {0.12f, 0.15f, 0.5f}, true);
  return Finish(b, 0.8f);
}

// The two-note chime of a coin picked up.
engine::PcmSound Coin() {
  Buffer b = Silence(0.45f);
  AddTone(b, 0, 0.08f, Wave::Square, {987.77f, 987.77f}, {0.002f, 0.5f, 0.5f});
  AddTone(b, 0.08f, 0.37f, Wave::Square, {1318.5f, 1318.5f}, {0.002f, 0.3f, 0.5f});
  AddTone(b, 0.08f, 0.37f, Wave::Sine, {2637, 2637}, {0.002f, 0.2f, 0.3f});
  return Finish(b, 0.7f);
}

// A buzzing arc: short saw bursts at jittered pitches over a crackle of bright noise.
engine::PcmSound ElectricZap() {
  Buffer b = Silence(0.55f);
  Noise n(67);
  for (int i = 0; i < 10; ++i) {
    const float start = 0.05f * static_cast<float>(i) + n.Uniform(0, 0.01f);
    const float hz = n.Uniform(90, 220);
    AddTone(b, start, 0.06f, Wave::Saw, {hz, hz * n.Uniform(0.7f, 1.4f)}, {0.001f, 0.05f, 0.7f});
    AddNoise(b, n, start, 0.03f, {4500, 3000}, {0.0005f, 0.02f, 0.6f}, true);
  }
  AddTone(b, 0, 0.55f, Wave::Square, {60, 60}, {0.01f, 0.5f, 0.25f}, 30.0f, 0.1f);
  return Finish(b, 0.8f);
}

// Ice forming: high glassy chimes at scattered moments over a thin crackle.
engine::PcmSound Ice() {
  Buffer b = Silence(0.65f);
  Noise n(79);
  for (int i = 0; i < 7; ++i) {
    const float start = n.Uniform(0, 0.3f);
    const float hz = n.Uniform(2200, 4200);
    AddTone(b, start, 0.65f - start, Wave::Sine, {hz, hz * 1.01f},
            {0.001f, n.Uniform(0.1f, 0.3f), n.Uniform(0.3f, 0.7f)});
  }
  AddNoise(b, n, 0, 0.4f, {5000, 3500}, {0.002f, 0.25f, 0.3f}, true);
  return Finish(b, 0.75f);
}

// A burst of flame: a dark rumble with crackling pops.
engine::PcmSound Fire() {
  Buffer b = Silence(0.8f);
  Noise n(97);
  AddNoise(b, n, 0, 0.8f, {900, 200}, {0.04f, 0.7f}, false);
  AddTone(b, 0, 0.8f, Wave::Sine, {90, 60}, {0.05f, 0.6f, 0.15f}, 7.0f, 0.2f);
  for (int i = 0; i < 14; ++i) {
    const float start = n.Uniform(0, 0.7f);
    AddNoise(b, n, start, 0.02f, {3500, 1200}, {0.0003f, 0.012f, n.Uniform(0.4f, 1.0f)}, true);
  }
  return Finish(b, 0.8f);
}

}  // namespace

std::vector<Sound> MakeAll() {
  return {{"hit", Hit()},
          {"wood_knock", WoodKnock()},
          {"poof", Poof()},
          {"win_jingle", WinJingle()},
          {"fail", Fail()},
          {"click", Click()},
          {"whoosh", Whoosh()},
          {"coin", Coin()},
          {"electric_zap", ElectricZap()},
          {"ice", Ice()},
          {"fire", Fire()}};
}

}  // namespace sfxgen
