/*
 * Gathers the meshes that cast shadows for a camera, sorts them into one batch per mesh slot and
 * fits an orthographic light view around their common box. Build runs these steps in order, since
 * grouping also computes the boxes that fitting needs. It keeps the previous result beside the new
 * one to tell whether a shadow map must be redrawn. Separately, the per-caster boxes left by the
 * last Build can be projected onto a flat receiver to find the screen areas its shadows may touch.
 */
#include "engine/render/ShadowCasters.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Box {
  Vec3 Min{0, 0, 0}, Max{0, 0, 0};
};

// The boxes of all primitive slots are computed together on the first call and kept. A slot number
// is primitive * DetailLevels + detail, which the division and remainder below undo.
const Box& LocalBox(int slot) {
  static const std::array<Box, Mesh::PrimitiveSlots> boxes = [] {
    std::array<Box, Mesh::PrimitiveSlots> all{};
    for (int i = 0; i < Mesh::PrimitiveSlots; ++i) {
      const Mesh& m = *Mesh::PrimitiveAt(i / Mesh::DetailLevels, i % Mesh::DetailLevels);
      // Starts from a real vertex, not from zero, so a mesh lying off its origin does not get a
      // box stretched to include it.
      Box b{m.Positions.front(), m.Positions.front()};
      for (const Vec3& p : m.Positions) {
        b.Min = glm::min(b.Min, p);
        b.Max = glm::max(b.Max, p);
      }
      all[static_cast<std::size_t>(i)] = b;
    }
    return all;
  }();
  return boxes[static_cast<std::size_t>(slot)];
}

// The world box around a transformed local box.
Box WorldBox(const Box& local, const Mat4& model) {
  Vec3 centre = Vec3(model * Vec4((local.Min + local.Max) * 0.5f, 1));
  Vec3 half = (local.Max - local.Min) * 0.5f;
  Vec3 extent{0, 0, 0};
  // Absolute values add up each local axis's reach whatever its sign. A unit cube turned 45
  // degrees about Y reaches 0.5 * 0.707 twice along X, so its half extent there is 0.707.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(model[axis])) * half[axis];
  return {centre - extent, centre + extent};
}

// A shadow comes from an opaque surface the light shades; glows and glass cast none.
bool Casts(const MeshRenderer& renderer) {
  if (!renderer.CastShadows || !renderer.GetMesh()) return false;
  const Material* m = renderer.SharedMaterial();
  // With no material the default one is drawn, and that counts as casting.
  return !m || (!m->Transparent() && !m->Unlit());
}

}  // namespace

void ShadowCasters::Build(const Camera& camera, const Vec3& lightDirection, int resolution) {
  // Swapping keeps both buffers' capacity. The vectors now hold data from two builds ago until
  // Group clears them.
  _previousInstances.swap(_instances);
  _previousBatches.swap(_batches);
  _previousViewProjection = _viewProjection;
  Collect(camera);
  Group();
  // With no casters Group leaves _min and _max untouched, so there is no new box to fit and the
  // old view stays.
  if (!_instances.empty()) Fit(lightDirection, resolution);
  _changed = !SameAsPrevious();
}

namespace {

// Rectangles are (x0, y0, x1, y1), and ones that only touch count as overlapping.
bool Overlap(const Vec4& a, const Vec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

Vec4 Union(const Vec4& a, const Vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

float Area(const Vec4& r) {
  return (r.z - r.x) * (r.w - r.y);
}

}  // namespace

int ShadowCasters::ShadeOnPlane(const Mat4& receiverModel, const Mat4& viewProjection,
                                const Vec3& lightDirection, float margin, Shades& shades) const {
  // A plane mesh lies in its local XZ; its normal is Z x X, whatever the scale.
  const Vec3 normal = glm::normalize(glm::cross(Vec3(receiverModel[2]), Vec3(receiverModel[0])));
  const Vec3 origin(receiverModel[3]);
  const Vec3 light = glm::normalize(lightDirection);
  const float across = glm::dot(normal, light);
  // Light within about 3 degrees of the plane would throw shadows towards infinity.
  if (std::abs(across) < 0.05f) return 0;
  int count = 0;
  for (const Bounds& box : _bounds) {
    const Vec3 lo = box.Min - Vec3(margin), hi = box.Max + Vec3(margin);
    Vec2 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of `corner` choose low or high on x, y and z, giving all eight corners.
      const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                   (corner & 4) ? hi.z : lo.z);
      // A corner beneath the plane shades nothing past itself; it stays where it is.
      const float along = std::max(glm::dot(normal, origin - p) / across, 0.0f);
      // For a corner 2 m above a level plane under light shining straight down, `along` is -2 / -1
      // = 2, which lands it on the plane.
      const Vec4 clip = viewProjection * Vec4(p + light * along, 1);
      // Behind the eye the division by w would mirror the point, so the whole answer is given up,
      // including rectangles already found.
      if (clip.w < 1e-4f) return 0;
      const Vec2 ndc = Vec2(clip) / clip.w;
      low = glm::min(low, ndc);
      high = glm::max(high, ndc);
    }
    // Clamping flattens a rectangle that is wholly off screen: x from 1.2 to 1.5 becomes 1 to 1,
    // which the next test drops.
    Vec4 rect(glm::clamp(low, Vec2(-1), Vec2(1)), glm::clamp(high, Vec2(-1), Vec2(1)));
    if (rect.x >= rect.z || rect.y >= rect.w) continue;  // Off screen.
    // Into the first it overlaps; else a new one; else the one it grows least.
    int into = -1;
    for (int i = 0; i < count && into < 0; ++i)
      if (Overlap(shades[static_cast<std::size_t>(i)], rect)) into = i;
    if (into < 0 && count < MaxShades) {
      shades[static_cast<std::size_t>(count++)] = rect;
      continue;
    }
    if (into < 0) {
      float least = 1e30f;
      for (int i = 0; i < count; ++i) {
        const Vec4& r = shades[static_cast<std::size_t>(i)];
        const float growth = Area(Union(r, rect)) - Area(r);
        if (growth < least) least = growth, into = i;
      }
    }
    shades[static_cast<std::size_t>(into)] = Union(shades[static_cast<std::size_t>(into)], rect);
  }
  // Grown rectangles may now overlap others: merge until none do.
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < count && !merged; ++i)
      for (int j = i + 1; j < count && !merged; ++j)
        if (Overlap(shades[static_cast<std::size_t>(i)], shades[static_cast<std::size_t>(j)])) {
          shades[static_cast<std::size_t>(i)] =
              Union(shades[static_cast<std::size_t>(i)], shades[static_cast<std::size_t>(j)]);
          // The last rectangle fills the gap, and the scan restarts because the union may reach
          // ones already passed. Each merge lowers `count`, so this ends.
          shades[static_cast<std::size_t>(j)] = shades[static_cast<std::size_t>(--count)];
          merged = true;
        }
  }
  return count;
}

bool ShadowCasters::SameAsPrevious() const {
  // The size test must come first: the instance comparison below reads the previous list as far as
  // the current one goes. Nothing here has a tolerance, so the slightest move counts as a change.
  if (_viewProjection != _previousViewProjection || _instances.size() != _previousInstances.size())
    return false;
  if (!std::equal(_batches.begin(), _batches.end(), _previousBatches.begin(),
                  _previousBatches.end(), [](const MeshBatch& a, const MeshBatch& b) {
                    return a.Mesh == b.Mesh && a.First == b.First && a.Count == b.Count;
                  }))
    return false;
  return std::equal(
      _instances.begin(), _instances.end(), _previousInstances.begin(),
      [](const MeshInstance& a, const MeshInstance& b) { return a.Model == b.Model; });
}

void ShadowCasters::Collect(const Camera& camera) {
  _casters.clear();
  const Vec3 eye = camera.GetTransform().Position();
  const Mat4 view = camera.ViewMatrix();
  for (MeshRenderer* renderer : MeshRenderer::Live()) {
    if (!Casts(*renderer) || !camera.SeesLayer(renderer->GetObject().Layer())) continue;
    Mat4 model = renderer->GetTransform().LocalToWorld();
    // Measured to the object's origin, not to the nearest point of its box.
    if (glm::distance(Vec3(model[3]), eye) > Distance) continue;
    // The detail the camera draws it with: the shadow's outline matches the body's.
    const float depth = (view * model[3]).z;
    const Mesh* mesh = MeshForScreenSize(*renderer->GetMesh(), camera, model, depth);
    // Batches are indexed by primitive slot, so a mesh without one cannot be grouped.
    if (mesh->PrimitiveSlot() < 0) continue;
    _casters.push_back({mesh->PrimitiveSlot(), model});
  }
}

// A counting sort by mesh slot. With three casters of slot 0 and two of slot 2, the batches start
// at 0 and 3, and the second pass drops each model into its slot's next free place.
void ShadowCasters::Group() {
  _instances.clear();
  _batches.clear();
  _perMesh.fill(0);
  for (const Caster& c : _casters) ++_perMesh[static_cast<std::size_t>(c.Mesh)];
  std::uint32_t first = 0;
  for (int mesh = 0; mesh < Mesh::PrimitiveSlots; ++mesh) {
    std::uint32_t count = _perMesh[static_cast<std::size_t>(mesh)];
    if (count == 0) continue;
    MeshBatch batch;
    batch.Mesh = mesh;
    batch.First = first;
    batch.Count = count;
    _batches.push_back(batch);
    _perMesh[static_cast<std::size_t>(mesh)] = first;  // Now the next free slot of the mesh.
    first += count;
  }
  _instances.resize(_casters.size());
  _bounds.clear();
  bool started = false;
  for (const Caster& c : _casters) {
    _instances[_perMesh[static_cast<std::size_t>(c.Mesh)]++].Model = c.Model;
    Box b = WorldBox(LocalBox(c.Mesh), c.Model);
    _bounds.push_back({b.Min, b.Max});
    _min = started ? glm::min(_min, b.Min) : b.Min;
    _max = started ? glm::max(_max, b.Max) : b.Max;
    started = true;
  }
}

void ShadowCasters::Fit(const Vec3& lightDirection, int resolution) {
  Vec3 forward = glm::normalize(lightDirection);
  // A nearly vertical light is almost parallel to Y, and their cross product would be too short to
  // normalise reliably.
  Vec3 reference = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Vec3 right = glm::normalize(glm::cross(reference, forward));
  Vec3 up = glm::cross(forward, right);
  Vec3 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    Vec3 p((corner & 1) ? _max.x : _min.x, (corner & 2) ? _max.y : _min.y,
           (corner & 4) ? _max.z : _min.z);
    Vec3 light(glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward));
    lo = glm::min(lo, light);
    hi = glm::max(hi, light);
  }
  // The map's side grows in whole 2 m steps and its centre moves in whole texels, so casters
  // that move a little (a swaying dummy, a ball) neither resize nor shift its texels: the
  // shadows' edges stay put instead of crawling.
  constexpr float Step = 2;
  // Casters 5.3 m across get a 6 m side; at 1000 texels each texel is then 6 mm.
  float side = std::ceil(std::max({hi.x - lo.x, hi.y - lo.y, Step}) / Step) * Step;
  _texel = side / static_cast<float>(std::max(resolution, 1));
  float cx = std::round((lo.x + hi.x) * 0.5f / _texel) * _texel;
  float cy = std::round((lo.y + hi.y) * 0.5f / _texel) * _texel;
  // A metre of slack at both ends keeps the depth range from being empty when the casters are flat
  // along the light.
  float nearZ = lo.z - 1, farZ = hi.z + 1;
  float sx = 2 / side, sz = 2 / (farZ - nearZ);
  // Rows: x, y and depth of the light's view, each mapped to -1..1.
  Mat4 m(0);
  for (int c = 0; c < 3; ++c) {
    m[c][0] = right[c] * sx;
    m[c][1] = up[c] * sx;
    m[c][2] = forward[c] * sz;
  }
  m[3][0] = -cx * sx;
  m[3][1] = -cy * sx;
  // Sends nearZ to -1 and farZ to 1. With 2 and 8, sz is 1/3 and this is -5/3, so depth 8 gives
  // 8/3 - 5/3 = 1.
  m[3][2] = -nearZ * sz - 1;
  m[3][3] = 1;
  _viewProjection = m;
}

}  // namespace engine
