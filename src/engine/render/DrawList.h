#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Material;
class LineRenderer;
class ParticleSystem;
class TextMesh;

// Per-instance data of an instanced mesh draw.
struct MeshInstance {
  Mat4 Model;
  Color Tint;
  // The material's surface detail: edge shade, tile size (Material::EdgeShade, TileSize).
  Vec2 Surface{0, 0};
};

// Instances [First, First + Count) of one mesh sharing texture and shading.
struct MeshBatch {
  int Mesh = 0;  // Primitive index.
  TextureId Texture = 0;
  bool Unlit = false;
  bool Transparent = false;
  bool CullFront = false;
  // Which surface detail the instances carry, so the device can pick a shader without it.
  bool Edges = false, Ground = false;
  std::uint32_t First = 0, Count = 0;
};

// Camera-facing and flat geometry (lines, particles, 3D text) as ready triangles.
struct SpriteVertex {
  Vec3 Position;
  Vec2 Uv;
  Color Tint;
};

struct SpriteBatch {
  TextureId Texture = 0;
  std::uint32_t First = 0, Count = 0;  // Vertices.
};

// What one camera sees this frame, sorted and grouped for drawing. Built on the CPU only, so
// headless tests can check batching; the buffers keep their capacity between frames.
class DrawList {
 public:
  void Build(const Camera& camera);

  const std::vector<MeshInstance>& Instances() const { return _instances; }
  // Opaque batches first (grouped by mesh, shading, culled side, surface detail and texture),
  // grounds last among them so what stands on them hides their pixels before they are shaded;
  // then transparent ones back to front.
  const std::vector<MeshBatch>& MeshBatches() const { return _meshBatches; }
  const std::vector<SpriteVertex>& SpriteVertices() const { return _vertices; }
  const std::vector<SpriteBatch>& SpriteBatches() const { return _spriteBatches; }

 private:
  struct Item {
    std::uint64_t Key;
    float Depth;
    const Material* Mat;
    int Mesh;
    std::uint32_t Model;  // Index into _models.
  };

  void CollectMeshes(const Camera& camera);
  void GroupMeshes();
  void AddLine(const LineRenderer& line, const Vec3& eye);
  // The line's strip widened by `extra` on each side, in `outline`'s colour when given.
  void AddLineStrip(const LineRenderer& line, const Vec3& eye, float extra, const Color* outline);
  void AddParticles(const ParticleSystem& system, const Vec3& right, const Vec3& up);
  void AddText(TextMesh& text);
  void AddQuad(const Vec3 corners[4], const Vec2& uvMin, const Vec2& uvMax, const Color& tint);
  void CloseSpriteBatch(TextureId texture, std::size_t firstVertex);

  std::vector<Item> _items;
  std::vector<Mat4> _models;
  std::vector<MeshInstance> _instances;
  std::vector<MeshBatch> _meshBatches;
  std::vector<SpriteVertex> _vertices;
  std::vector<SpriteBatch> _spriteBatches;
};

// A soft round dot for particles without a texture, made on the installed device.
TextureId ParticleDotTexture();

}  // namespace engine
