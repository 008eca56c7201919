/*
 * Simulates particles on the CPU. Each step ages and moves the living particles first, then
 * advances the cycle clock in windows that emit the steady rate and the bursts, so a new particle
 * starts at age 0 and first moves in the next step. _emitting covers the time in which the cycle
 * creates particles, while _playing lasts until a finished system's last particle has died.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float Gravity = -9.81f;
// A pathological duration against a long frame must not spin for ever.
constexpr int MaxCyclesPerStep = 64;

float Pick(Rng& rng, const FloatRange& r) {
  // A fixed value draws nothing from the generator, so turning it into a range shifts every later
  // pick.
  return r.Min == r.Max ? r.Min : rng.Range(r.Min, r.Max);
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void ParticleSystem::Awake() {
  _rng.Seed(Random::Instance().NextU32());
  ReserveParticles();
}

// The whole budget up front, so emitting in play never grows the list.
void ParticleSystem::ReserveParticles() {
  _particles.reserve(static_cast<size_t>(std::max(MaxParticles, 0)));
}

void ParticleSystem::OnEnable() {
  detail::JoinLive(&detail::LiveRenderers::Particles, this, _slot);
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  detail::LeaveLive(&detail::LiveRenderers::Particles, _slot);
  Stop(true);
}

void ParticleSystem::Update() {
  Simulate(Time::Delta());
}

void ParticleSystem::Play() {
  if (_playing) return;
  _playing = _emitting = true;
  _time = 0;
  _emittedInCycle = 0;
}

void ParticleSystem::Stop(bool clear) {
  _playing = _emitting = false;
  if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  // Limits the request to the free room; a negative result, as after MaxParticles was lowered,
  // simply skips the loop.
  count = std::min(count, Capacity() - ParticleCount());
  for (int i = 0; i < count; ++i) Spawn();
}

int ParticleSystem::Capacity() const {
  return std::clamp(MaxParticles, 0, ParticleLimit);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Runs whether playing or not, so particles left by Stop or added by Emit still live out their
  // time.
  Age(dt);
  const float duration = std::max(Duration, 0.001f);
  float remaining = dt;
  for (int cycles = 0; _emitting && remaining > 0 && cycles < MaxCyclesPerStep;) {
    // Stops at the end of the frame or of the cycle, whichever comes first. For a looping system
    // with Duration 1, _time 0.9 and dt 0.3, the windows are 0.9 to 1 and then 0 to 0.2.
    float step = std::min(remaining, duration - _time);
    EmitWindow(_time, _time + step);
    _time += step;
    remaining -= step;
    if (_time >= duration) {
      if (Looping) {
        _time = 0;
        _emittedInCycle = 0;
        ++cycles;
      } else {
        _time = duration;
        _emitting = false;
      }
    }
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// Emission for the part of a cycle between `from` (included) and `to` (excluded). The steady
// rate counts from the cycle's start, so frame sizes and float drift do not change the total.
void ParticleSystem::EmitWindow(float from, float to) {
  // At 10 per second, reaching 0.25 s makes floor(2.5) = 2 due; if 1 is already out, 1 more
  // follows. The 1e-4 keeps a product just under a whole number from losing a particle to
  // rounding.
  double due = std::floor(std::max(RateOverTime, 0.0f) * static_cast<double>(to) + 1e-4);
  auto steady = static_cast<int>(due) - _emittedInCycle;
  if (steady > 0) {
    // Counted in full even if Emit has less room, so particles refused at capacity are not made up
    // later.
    _emittedInCycle += steady;
    Emit(steady);
  }
  // Neighbouring windows touch without overlapping, so a burst on their boundary fires once.
  for (const ParticleBurst& b : Bursts)
    if (b.Time >= from && b.Time < to) Emit(b.Count);
}

void ParticleSystem::Spawn() {
  if (ParticleCount() >= Capacity()) return;
  Vec3 direction, offset;
  if (EmitShape == Shape::Sphere) {
    // Equal steps in z cover equal areas of a sphere, so directions do not crowd at the poles.
    float z = _rng.Range(-1.0f, 1.0f), phi = _rng.Range(0.0f, 2 * math::Pi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = Vec3(r * std::cos(phi), r * std::sin(phi), z);
    // The cube root spreads starting points evenly through the volume instead of bunching them at
    // the centre.
    offset = direction * (ShapeRadius * std::cbrt(_rng.Value()));
  } else {
    float cosMax = std::cos(std::clamp(ShapeAngle, 0.0f, 180.0f) * math::Deg2Rad);
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cone; an angle
    // of 0 gives straight forward.
    float cosTheta = _rng.Range(cosMax, 1.0f), phi = _rng.Range(0.0f, 2 * math::Pi);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    direction = Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The square root does the same for the area of a disc. Reusing phi starts each particle on
    // the side it flies towards.
    float r = ShapeRadius * std::sqrt(_rng.Value());
    offset = Vec3(r * std::cos(phi), r * std::sin(phi), 0);
  }
  Particle p;
  float speed = Pick(_rng, StartSpeed);
  if (SimulationSpace == Space::World) {
    const Transform& t = GetTransform();
    p.Position = t.TransformPoint(offset);
    p.Velocity = t.TransformDirection(direction) * speed;
  } else {
    p.Position = offset;
    p.Velocity = direction * speed;
  }
  // The floor keeps the divisions by Lifetime in CurrentColor and CurrentSize away from zero.
  p.Lifetime = std::max(Pick(_rng, StartLifetime), 0.001f);
  p.Size = Pick(_rng, StartSize);
  p.StartColor = StartColor;
  _particles.push_back(p);
}

void ParticleSystem::Age(float dt) {
  Vec3 gravity(0, Gravity * GravityModifier, 0);
  // Local velocities are in the object's axes, so world gravity has to be turned into them to keep
  // pulling down when the object is tilted.
  if (SimulationSpace == Space::Local && GravityModifier != 0)
    gravity = GetTransform().InverseTransformDirection(gravity);
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.Age += dt;
    if (p.Age >= p.Lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put so that the moved particle is aged in this step too.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.Velocity += gravity * dt;
    p.Position += p.Velocity * dt;
    ++i;
  }
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!ColorOverLife.Enabled) return p.StartColor;
  float t = math::Clamp01(p.Age / p.Lifetime);
  return Multiply(p.StartColor, Color::Lerp(ColorOverLife.Start, ColorOverLife.End, t));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!SizeOverLife.Enabled) return p.Size;
  float t = math::Clamp01(p.Age / p.Lifetime);
  return p.Size * math::Lerp(SizeOverLife.Start, SizeOverLife.End, t);
}

}  // namespace engine
