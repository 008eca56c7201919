/*
 * Chooses a level of detail by estimating a primitive's radius in pixels from its bounds, the
 * model's scale and the camera, then comparing it with the limit of each level.
 */
#include "engine/render/MeshDetail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr float kMaxSagPixels = 0.5f;

// The largest screen radius at which a polygon of `segments` sides strays at most
// kMaxSagPixels from the circle through its corners.
float LargestRadiusFor(int segments) {
  // The middle of a side lies radius * cos(pi / segments) from the centre. This allows about 10.2
  // pixels for 10 segments and about 26 for 16.
  return kMaxSagPixels / (1.0f - std::cos(math::Pi / static_cast<float>(segments)));
}

float LargestScale(const Mat4& model) {
  return std::max(
      {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

}  // namespace

int DetailForScreenRadius(float pixels) {
  // Tries the coarsest level first; level 0 needs no test because it is the fallback.
  for (int detail = Mesh::DetailLevels - 1; detail > 0; --detail)
    if (pixels <= LargestRadiusFor(Mesh::DetailSegments[detail])) return detail;
  return 0;
}

const Mesh* MeshForScreenSize(const Mesh& mesh, const Camera& camera, const Mat4& model,
                              float viewDepth) {
  if (mesh.PrimitiveIndex() < 0) return &mesh;
  const float halfHeight = camera.PixelSize().y * 0.5f;
  const float radius = mesh.BoundingRadius() * LargestScale(model);
  float pixels = 0;
  if (camera.Orthographic) {
    pixels = radius * halfHeight / std::max(camera.OrthographicSize, 1e-6f);
  } else {
    // Flooring the depth at the near plane limits the estimate when the origin is very close to
    // the camera.
    const float depth = std::max(std::abs(viewDepth), camera.NearClipPlane);
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    pixels = radius * halfHeight / (std::max(tanHalf, 1e-6f) * depth);
  }
  return Mesh::PrimitiveAt(mesh.PrimitiveIndex(), DetailForScreenRadius(pixels));
}

}  // namespace engine
