/*
 * Projects the live particle systems of one layer through the main camera and appends a screen
 * quad for each particle in front of it. The draw context supplies only the alpha; the element's
 * rectangle does not place the particles.
 */
#include "engine/ui/UiParticles.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void UiParticles::Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) {
  const Camera* camera = Camera::Main();
  const engine::Color tint = DrawColor(ctx.Alpha);
  if (!camera || tint.a <= 0) return;
  // Pixels a metre spans one metre in front of the camera.
  const float focal =
      camera->Orthographic
          ? camera->PixelSize().y * 0.5f / std::max(camera->OrthographicSize, 1e-4f)
          : camera->PixelSize().y * 0.5f / std::tan(camera->FieldOfView * math::Deg2Rad * 0.5f);
  for (ParticleSystem* system : ParticleSystem::Live()) {
    if (system->GetObject().Layer() != Layer || system->Particles().empty()) continue;
    const engine::Material* m = system->SharedMaterial();
    const TextureId texture = m && m->Texture() ? m->Texture() : ParticleDotTexture();
    const engine::Color base = m ? m->GetColor() : engine::Color{};
    const bool local = system->SimulationSpace == ParticleSystem::Space::Local;
    // Local-space particles are stored relative to their system and need its matrix; the others
    // are already in world space.
    const Mat4 toWorld = local ? system->GetTransform().LocalToWorld() : Mat4(1);
    for (const Particle& p : system->Particles()) {
      const Vec3 world = local ? Vec3(toWorld * Vec4(p.Position, 1)) : p.Position;
      const Vec3 at = camera->WorldToScreenPoint(world);
      // Dropping particles at or before the near plane also keeps them from the division by depth
      // below.
      if (at.z <= camera->NearClipPlane) continue;
      // With a view 1080 pixels high and a 90 degree field of view, focal is 540, so a particle of
      // size 2 at depth 10 gets a half-size of 54 pixels. Orthographic size ignores depth.
      const float half =
          system->CurrentSize(p) * 0.5f * (camera->Orthographic ? focal : focal / at.z);
      const engine::Color c = system->CurrentColor(p);
      UiQuad q;
      q.Min = Vec2(at) - Vec2(half);
      q.Max = Vec2(at) + Vec2(half);
      q.Tint = {base.r * c.r * tint.r, base.g * c.g * tint.g, base.b * c.b * tint.b,
                base.a * c.a * tint.a};
      q.Texture = texture;
      out.push_back(q);
    }
  }
}

}  // namespace engine
