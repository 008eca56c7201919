#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

// What casts a shadow this frame and the directional light's view fitted around it: one
// orthographic view over every opaque mesh renderer that casts shadows near the camera (the
// level, the slingshot, the balls). Built on the CPU, so headless tests can check the fit;
// the buffers keep their capacity between frames.
class ShadowCasters {
 public:
  // Metres from the camera beyond which nothing casts: a ball flying off would otherwise
  // stretch the map over empty ground and blur every shadow while it flies.
  static constexpr float Distance = 40;

  // Collects the casters `camera` sees and fits the view along `lightDirection` (the way the
  // light shines) for a square map of `resolution` texels.
  void Build(const Camera& camera, const Vec3& lightDirection, int resolution);

  bool Empty() const { return _instances.empty(); }
  // Whether the casters or the light's view differ from the previous Build: a map drawn then
  // can be kept while nothing moves.
  bool Changed() const { return _changed; }
  // World to the map's clip space: -1..1 on every axis, depth growing along the light.
  const Mat4& LightViewProjection() const { return _viewProjection; }
  // World metres per texel of the map.
  float TexelSize() const { return _texel; }
  // The casters' world-space box.
  const Vec3& Min() const { return _min; }
  const Vec3& Max() const { return _max; }
  static constexpr int MaxShades = 4;
  using Shades = std::array<Vec4, MaxShades>;
  // Where on screen the casters' shadows can fall on a flat receiver (a plane mesh under
  // `receiverModel`): each caster's box, grown by `margin` metres, swept along the light onto
  // the receiver's plane and seen through `viewProjection`, as -1..1 rectangles (x0, y0, x1,
  // y1) clipped to the screen, overlapping ones merged, at most MaxShades. Returns how many;
  // 0 when a sweep is unbounded (light along the plane, or part of it behind the camera).
  int ShadeOnPlane(const Mat4& receiverModel, const Mat4& viewProjection,
                   const Vec3& lightDirection, float margin, Shades& shades) const;
  // One batch per mesh slot (primitive and detail); only Model of each instance matters.
  const std::vector<MeshInstance>& Instances() const { return _instances; }
  const std::vector<MeshBatch>& Batches() const { return _batches; }

 private:
  struct Caster {
    int Mesh;  // Primitive slot.
    Mat4 Model;
  };

  void Collect(const Camera& camera);
  void Group();
  void Fit(const Vec3& lightDirection, int resolution);

  struct Bounds {
    Vec3 Min, Max;
  };

  std::vector<Caster> _casters;
  std::vector<Bounds> _bounds;  // Each caster's world box.
  std::array<std::uint32_t, Mesh::PrimitiveSlots> _perMesh{};
  bool SameAsPrevious() const;

  std::vector<MeshInstance> _instances, _previousInstances;
  std::vector<MeshBatch> _batches, _previousBatches;
  Mat4 _previousViewProjection{1};
  bool _changed = true;
  Vec3 _min{0, 0, 0}, _max{0, 0, 0};
  Mat4 _viewProjection{1};
  float _texel = 0;
};

}  // namespace engine
