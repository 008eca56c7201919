#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/LiveList.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// A value picked uniformly between Min and Max for each particle.
struct FloatRange {
  float Min = 1;
  float Max = 1;
  template <class D>
  static void Describe(D& d) {
    d.Field("min", &FloatRange::Min);
    d.Field("max", &FloatRange::Max);
  }
};

// The most particles one system keeps alive, whatever it asks for.
inline constexpr int ParticleLimit = 10000;

// Emits Count particles when the system's clock passes Time (seconds into each cycle).
struct ParticleBurst {
  float Time = 0;
  int Count = 10;
  template <class D>
  static void Describe(D& d) {
    d.Field("time", &ParticleBurst::Time);
    d.Field("count", &ParticleBurst::Count).Range(0, ParticleLimit);
  }
};

// A linear change over each particle's life, multiplied into its start value.
struct ColorOverLifetime {
  bool Enabled = false;
  Color Start;
  Color End{1, 1, 1, 0};
  template <class D>
  static void Describe(D& d) {
    d.Field("enabled", &ColorOverLifetime::Enabled);
    d.Field("start", &ColorOverLifetime::Start);
    d.Field("end", &ColorOverLifetime::End);
  }
};

struct SizeOverLifetime {
  bool Enabled = false;
  float Start = 1;
  float End = 0;
  template <class D>
  static void Describe(D& d) {
    d.Field("enabled", &SizeOverLifetime::Enabled);
    d.Field("start", &SizeOverLifetime::Start);
    d.Field("end", &SizeOverLifetime::End);
  }
};

struct Particle {
  Vec3 Position;  // World or local, as the system simulates.
  Vec3 Velocity;
  float Age = 0;
  float Lifetime = 1;
  float Size = 1;
  Color StartColor;
};

// Camera-facing particles: bursts and a steady rate, start values, gravity, colour and size
// over life. It simulates on the runtime's scaled time in Update, headless as on screen.
class ParticleSystem : public RendererComponent {
 public:
  enum class Shape { Cone, Sphere };
  enum class Space { World, Local };

  float Duration = 1;
  bool Looping = false;
  bool PlayOnAwake = true;
  FloatRange StartLifetime{1, 1};
  FloatRange StartSpeed{5, 5};
  FloatRange StartSize{0.2f, 0.2f};
  Color StartColor;
  float GravityModifier = 0;
  int MaxParticles = 1000;
  float RateOverTime = 10;  // Particles per second while emitting.
  std::vector<ParticleBurst> Bursts;
  Shape EmitShape = Shape::Cone;
  float ShapeAngle = 25;  // Cone half-angle in degrees around the object's forward.
  float ShapeRadius = 0;  // Particles start this far from the centre at most.
  Space SimulationSpace = Space::World;
  ColorOverLifetime ColorOverLife;
  SizeOverLifetime SizeOverLife;

  // Starts a new cycle; does nothing while already playing.
  void Play();
  // Ends emission; live particles play out unless `clear`.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Makes room for MaxParticles (waking does too).
  void ReserveParticles();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Advances the system by `dt` seconds (what Update does with the frame's scaled delta).
  void Simulate(float dt);

  // True from Play until Stop, or until a non-looping cycle ended and its particles died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  // Playing or still showing particles.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // MaxParticles, within 0 and ParticleLimit.
  int Capacity() const;
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds into the current cycle.
  float CycleTime() const { return _time; }
  // The colour and size a particle shows now.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

  static const std::vector<ParticleSystem*>& Live() {
    return detail::LiveItems(&detail::LiveRenderers::Particles);
  }

  template <class D>
  static void Describe(D& d) {
    RendererComponent::Describe(d);
    d.Field("duration", &ParticleSystem::Duration).Range(0.001, 3600);
    d.Field("looping", &ParticleSystem::Looping);
    d.Field("playOnAwake", &ParticleSystem::PlayOnAwake);
    d.Field("startLifetime", &ParticleSystem::StartLifetime);
    d.Field("startSpeed", &ParticleSystem::StartSpeed);
    d.Field("startSize", &ParticleSystem::StartSize);
    d.Field("startColor", &ParticleSystem::StartColor);
    d.Field("gravityModifier", &ParticleSystem::GravityModifier);
    d.Field("maxParticles", &ParticleSystem::MaxParticles).Range(0, ParticleLimit);
    d.Field("rateOverTime", &ParticleSystem::RateOverTime).Range(0, ParticleLimit);
    d.Field("bursts", &ParticleSystem::Bursts);
    d.Field("shape", &ParticleSystem::EmitShape);
    d.Field("shapeAngle", &ParticleSystem::ShapeAngle);
    d.Field("shapeRadius", &ParticleSystem::ShapeRadius);
    d.Field("simulationSpace", &ParticleSystem::SimulationSpace);
    d.Field("colorOverLifetime", &ParticleSystem::ColorOverLife);
    d.Field("sizeOverLifetime", &ParticleSystem::SizeOverLife);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitWindow(float from, float to);
  void Spawn();
  void Age(float dt);

  std::vector<Particle> _particles;
  Rng _rng;
  float _time = 0;
  int _emittedInCycle = 0;  // By the steady rate.
  bool _playing = false;
  bool _emitting = false;
  int _slot = -1;
};

}  // namespace engine
