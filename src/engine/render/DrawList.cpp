/*
 * Turns what one camera sees into two kinds of draw data: instanced mesh batches and textured
 * triangles. Meshes are collected as sorted items and then grouped, so CollectMeshes has to run
 * before GroupMeshes. Lines, particles and text append triangles to one shared vertex list, and
 * each closes its stretch of it as a sprite batch. Batches hold index ranges into the instance and
 * vertex lists, so they are valid only until the next Build.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

const Material& Resolve(const Material* m) {
  return m ? *m : DefaultMaterial();
}

Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

bool Visible(const Camera& camera, const Behaviour& b) {
  return camera.SeesLayer(b.GetObject().Layer());
}

}  // namespace

void DrawList::Build(const Camera& camera) {
  _instances.clear();
  _meshBatches.clear();
  _vertices.clear();
  _spriteBatches.clear();
  CollectMeshes(camera);
  GroupMeshes();

  const Transform& eye = camera.GetTransform();
  Vec3 eyePosition = eye.Position(), right = eye.Right(), up = eye.Up();
  // Sprites keep this order of lines, particles, then text; they are not sorted by depth.
  for (LineRenderer* line : LineRenderer::Live())
    if (Visible(camera, *line)) AddLine(*line, eyePosition);
  for (ParticleSystem* system : ParticleSystem::Live())
    if (Visible(camera, *system)) AddParticles(*system, right, up);
  for (TextMesh* text : TextMesh::Live())
    if (Visible(camera, *text)) AddText(*text);
}

void DrawList::CollectMeshes(const Camera& camera) {
  _items.clear();
  _models.clear();
  Mat4 view = camera.ViewMatrix();
  for (MeshRenderer* renderer : MeshRenderer::Live()) {
    const Mesh* mesh = renderer->GetMesh();
    if (!mesh || !Visible(camera, *renderer)) continue;
    auto model = static_cast<std::uint32_t>(_models.size());
    _models.push_back(renderer->GetTransform().LocalToWorld());
    // Column 3 of the model matrix is the object's origin, so depth is measured there and not at
    // the nearest vertex.
    float depth = (view * _models.back()[3]).z;
    // The mesh may be swapped here, so the key below has to use the slot of the result.
    mesh = MeshForScreenSize(*mesh, camera, _models.back(), depth);
    const auto& materials = renderer->Materials();
    // A renderer without materials still gets one pass, drawn with the default material.
    std::size_t passes = std::max<std::size_t>(materials.size(), 1);
    for (std::size_t i = 0; i < passes; ++i) {
      const Material& m = Resolve(i < materials.size() ? materials[i].get() : nullptr);
      // Packs all that must match within a batch. An opaque, unlit mesh in slot 3 with texture 5
      // and no other flag gives (3 << 40) | (1 << 39) | 5. The slot has 22 bits, 40 to 61, before
      // it would run into the tile flag.
      std::uint64_t key = (std::uint64_t(m.Transparent()) << 63) |
                          (std::uint64_t(m.TileSize() > 0) << 62) |
                          (std::uint64_t(mesh->PrimitiveSlot()) << 40) |
                          (std::uint64_t(m.Unlit()) << 39) | (std::uint64_t(m.CullFront()) << 38) |
                          (std::uint64_t(m.EdgeShade() > 0) << 37) | m.Texture();
      _items.push_back({key, depth, &m, mesh->PrimitiveSlot(), model});
    }
  }
  // If only one item is transparent, `return tb` puts the opaque one first. Opaque items sort by
  // key so that equal keys become neighbours, which GroupMeshes relies on.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    bool ta = a.Key >> 63, tb = b.Key >> 63;
    if (ta != tb) return tb;
    if (ta) return a.Depth > b.Depth;  // Far to near, so blending layers correctly.
    return a.Key < b.Key;
  });
}

// Neighbours that share mesh, shading, culled side and texture become one instanced draw; the
// material's colour and surface detail ride along per instance.
void DrawList::GroupMeshes() {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    // Only neighbours are compared, so transparent items with keys A, B, A become three batches
    // and keep their far-to-near order.
    if (i == 0 || item.Key != _items[i - 1].Key) {
      MeshBatch batch;
      batch.Mesh = item.Mesh;
      batch.Texture = static_cast<TextureId>(item.Key & 0xFFFFFFFFu);
      batch.Unlit = item.Mat->Unlit();
      batch.Transparent = item.Key >> 63;
      batch.CullFront = item.Mat->CullFront();
      batch.Edges = item.Mat->EdgeShade() > 0;
      batch.Ground = item.Mat->TileSize() > 0;
      batch.First = static_cast<std::uint32_t>(_instances.size());
      _meshBatches.push_back(batch);
    }
    _instances.push_back(
        {_models[item.Model], item.Mat->GetColor(), {item.Mat->EdgeShade(), item.Mat->TileSize()}});
    // Each item adds one instance, so ranges follow each other without gaps: keys A, A, B give
    // First 0 with Count 2, then First 2 with Count 1.
    ++_meshBatches.back().Count;
  }
}

void DrawList::AddQuad(const Vec3 c[4], const Vec2& uvMin, const Vec2& uvMax, const Color& tint) {
  // Corners: bottom-left, bottom-right, top-right, top-left.
  const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  // Two triangles share the diagonal from corner 0 to corner 2; the corners are repeated, six
  // vertices per quad.
  for (int k : {0, 1, 2, 0, 2, 3}) _vertices.push_back({c[k], uv[k], tint});
}

// Call this after appending vertices, with the list's size from before. A stretch that directly
// follows the last batch and has the same texture extends it: First 0, Count 6 plus 12 new
// vertices becomes Count 18.
void DrawList::CloseSpriteBatch(TextureId texture, std::size_t firstVertex) {
  auto first = static_cast<std::uint32_t>(firstVertex);
  auto count = static_cast<std::uint32_t>(_vertices.size() - firstVertex);
  if (count == 0) return;
  if (!_spriteBatches.empty()) {
    SpriteBatch& last = _spriteBatches.back();
    if (last.Texture == texture && last.First + last.Count == first) {
      last.Count += count;
      return;
    }
  }
  _spriteBatches.push_back({texture, first, count});
}

void DrawList::AddLine(const LineRenderer& line, const Vec3& eye) {
  const auto& points = line.Positions();
  if (points.size() < 2) return;
  const Material& m = Resolve(line.SharedMaterial());
  std::size_t first = _vertices.size();
  // The outline is the strip again, wider and behind: a pale line stays readable on pale
  // ground and a dark one on dark ground.
  if (line.OutlineWidth > 0) AddLineStrip(line, eye, line.OutlineWidth, &line.OutlineColor);
  AddLineStrip(line, eye, 0, nullptr);
  // Outline and line use the same texture, so one batch covers both, outline first.
  CloseSpriteBatch(m.Texture(), first);
}

void DrawList::AddLineStrip(const LineRenderer& line, const Vec3& eye, float extra,
                            const Color* outline) {
  const auto& points = line.Positions();
  std::size_t n = points.size();
  const Material& m = Resolve(line.SharedMaterial());
  Mat4 toWorld = line.UseWorldSpace ? Mat4(1) : line.GetTransform().LocalToWorld();
  // Four points make four segments in a loop and three otherwise. The modulo in `at` wraps index n
  // back to the first point for the closing segment.
  std::size_t segments = line.Loop ? n : n - 1;
  auto at = [&](std::size_t i) { return Vec3(toWorld * Vec4(points[i % n], 1)); };
  float total = 0;
  for (std::size_t i = 0; i < segments; ++i) total += glm::length(at(i + 1) - at(i));
  // Stops when all points coincide, as the fractions below divide by the total length.
  if (total <= 0) return;

  // Each point gets one pair of edge vertices, so neighbouring segments join without gaps.
  auto edge = [&](std::size_t i, float along, Vec3& left, Vec3& rightEdge) {
    Vec3 p = at(i);
    // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping below zero at
    // the first point of a loop.
    Vec3 prev = (i == 0 && !line.Loop) ? p : at(i + n - 1);
    Vec3 next = (i == segments && !line.Loop) ? p : at(i + 1);
    Vec3 tangent = next - prev;
    // The neighbours of a point coincide when the line doubles back, as in A, B, A; the first
    // segment's direction then stands in.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = at(1) - at(0);
    Vec3 toEye = SafeNormalize(eye - p, Vec3(0, 0, -1));
    // Perpendicular to both the line and the direction to the eye, so the strip turns its flat
    // side to the camera.
    Vec3 side =
        SafeNormalize(glm::cross(SafeNormalize(tangent, Vec3(1, 0, 0)), toEye), Vec3(0, 1, 0));
    // `extra` is added on each side: a width of 0.2 with 0.05 extra gives a half width of 0.15.
    float half = math::Lerp(line.StartWidth, line.EndWidth, along) * 0.5f + extra;
    left = p - side * half;
    rightEdge = p + side * half;
  };
  // An outline keeps its own colour and fades as the line does.
  auto tint = [&](float along) {
    Color c = Color::Lerp(line.StartColor, line.EndColor, along);
    if (!outline) return Multiply(m.GetColor(), c);
    return Color{outline->r, outline->g, outline->b, outline->a * c.a * m.GetColor().a};
  };
  float walked = 0;
  Vec3 l0, r0;
  edge(0, 0, l0, r0);
  for (std::size_t i = 0; i < segments; ++i) {
    float step = glm::length(at(i + 1) - at(i));
    float a0 = walked / total, a1 = (walked + step) / total;
    Vec3 l1, r1;
    edge(i + 1, a1, l1, r1);
    Color c0 = tint(a0), c1 = tint(a1);
    float u0 = a0, u1 = a1;
    // Tiling repeats the texture once per average line width, so 1 metre of a 0.2 wide line spans
    // 5 repeats. Otherwise u runs from 0 to 1 over the whole line.
    if (line.Mode == LineRenderer::TextureMode::Tile) {
      float unit = std::max((line.StartWidth + line.EndWidth) * 0.5f, 1e-4f);
      u0 = walked / unit;
      u1 = (walked + step) / unit;
    }
    const SpriteVertex quad[4] = {
        {l0, {u0, 0}, c0}, {l1, {u1, 0}, c1}, {r1, {u1, 1}, c1}, {r0, {u0, 1}, c0}};
    for (int k : {0, 1, 2, 0, 2, 3}) _vertices.push_back(quad[k]);
    walked += step;
    l0 = l1, r0 = r1;
  }
}

void DrawList::AddParticles(const ParticleSystem& system, const Vec3& right, const Vec3& up) {
  if (system.Particles().empty()) return;
  const Material* m = system.SharedMaterial();
  TextureId texture = m && m->Texture() ? m->Texture() : ParticleDotTexture();
  Color tint = m ? m->GetColor() : Color{};
  bool local = system.SimulationSpace == ParticleSystem::Space::Local;
  Mat4 toWorld = local ? system.GetTransform().LocalToWorld() : Mat4(1);
  std::size_t first = _vertices.size();
  for (const Particle& p : system.Particles()) {
    Vec3 centre = local ? Vec3(toWorld * Vec4(p.Position, 1)) : p.Position;
    float half = system.CurrentSize(p) * 0.5f;
    // The camera's axes make the quad face the view. In local space only the centre goes through
    // the object's matrix, so the object's scale moves particles apart without enlarging them.
    Vec3 r = right * half, u = up * half;
    const Vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    AddQuad(corners, {0, 0}, {1, 1}, Multiply(tint, system.CurrentColor(p)));
  }
  CloseSpriteBatch(texture, first);
}

// Goes over the text twice: the first pass finds the widest line, which the anchor and alignment
// need, and the second places the glyphs. Layout is in font pixels until `world` scales it.
void DrawList::AddText(TextMesh& text) {
  if (text.Text.empty()) return;
  Font& font = Font::Shared(text.FontPixels);
  float scale = text.Size / std::max(font.LineHeight(), 1.0f);
  std::string_view all = text.Text;
  int lines = 1 + static_cast<int>(std::count(all.begin(), all.end(), '\n'));
  float widest = 0;
  // `<=` lets a trailing newline yield a last empty line, matching the count above: "a\n" has two
  // lines.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = std::min(all.find('\n', start), all.size());
    widest = std::max(widest, font.LineWidth(all.substr(start, end - start)));
    start = end + 1;
  }
  // The anchor value is row * 3 + column. A value of 4 gives column 1 and row 1, which centres the
  // block on the origin; 0 puts its top-left corner there.
  int anchor = static_cast<int>(text.TextAnchor);
  const int column = anchor % 3, row = anchor / 3;
  float left = -widest * 0.5f * static_cast<float>(column);
  float top = font.LineHeight() * lines * 0.5f * static_cast<float>(row);
  const Material* m = text.SharedMaterial();
  Color tint = m ? Multiply(m->GetColor(), text.GetColor()) : text.GetColor();
  Mat4 toWorld = text.GetTransform().LocalToWorld();
  auto world = [&](float x, float y) { return Vec3(toWorld * Vec4(x * scale, y * scale, 0, 1)); };

  // Fetched before the glyphs, so characters met for the first time upload as they appear.
  TextureId atlas = font.Texture();
  std::size_t first = _vertices.size();
  float baseline = top - font.Ascender();
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = std::min(all.find('\n', start), all.size());
    std::string_view line = all.substr(start, end - start);
    // The space a shorter line leaves is shared out by alignment: with 100 for the widest and 60
    // for this line, a value of 1 shifts it by 20 and 2 by 40.
    float slack = widest - font.LineWidth(line);
    float pen = left + slack * 0.5f * static_cast<float>(text.TextAlignment);
    for (std::size_t i = 0; i < line.size();) {
      // The loop has no increment of its own; NextCodePoint moves `i` past the character it reads.
      const Glyph& g = font.GetGlyph(NextCodePoint(line, i));
      // A glyph without width adds no quad but still advances the pen.
      if (g.Size.x > 0) {
        float x0 = pen + g.Offset.x, y0 = baseline + g.Offset.y;
        const Vec3 corners[4] = {world(x0, y0), world(x0 + g.Size.x, y0),
                                 world(x0 + g.Size.x, y0 + g.Size.y), world(x0, y0 + g.Size.y)};
        AddQuad(corners, g.UvMin, g.UvMax, tint);
      }
      pen += g.Advance;
    }
    baseline -= font.LineHeight();
    start = end + 1;
  }
  CloseSpriteBatch(atlas, first);
}

// Draws the dot's pixels once per device: after a device swap Current() is false and the texture
// is created again.
TextureId ParticleDotTexture() {
  detail::DeviceTexture& texture = Runtime::Current<RenderBackend>().ParticleDot();
  if (texture.Current()) return texture.Id();
  constexpr int Side = 32;
  std::vector<std::uint8_t> pixels(std::size_t{Side} * Side * 4);
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      float dx = (x + 0.5f) / Side * 2 - 1, dy = (y + 0.5f) / Side * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to 0.6 of the radius, then fading to zero at the rim: a distance of 0.8 gives
      // 0.5. The clamp keeps the corners, beyond 1, fully transparent.
      float alpha = math::Clamp01((1 - d) * 2.5f);
      std::uint8_t* p = &pixels[static_cast<std::size_t>(y * Side + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  return texture.Create(Side, Side, pixels.data());
}

}  // namespace engine
