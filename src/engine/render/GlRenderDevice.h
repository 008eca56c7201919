#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShadowCasters.h"

namespace engine {

class Camera;

// Draw counts of the last frame, for the debug overlay and benchmarks.
struct RenderStats {
  int Cameras = 0;
  int DrawCalls = 0;
  int Instances = 0;
  int UiQuads = 0;
  int ShadowCasters = 0;
  int ShadowMapDraws = 0;  // 0 when the last frame's map was kept.
};

// What lit meshes show beyond plain diffuse light; both on unless turned off (benchmarks
// compare, slow devices may save the cost).
struct LightingOptions {
  bool Shadows = true;        // One shadow map from the directional light.
  bool SurfaceDetail = true;  // Block edges and ground tiles fading into the horizon.
};

// The OpenGL 3.3 core device. Needs a current context for its whole life (the window's).
// Every GL object is made up front or grown on demand and then reused, so steady frames do
// not allocate.
class GlRenderDevice final : public IRenderDevice {
 public:
  GlRenderDevice();
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  // False (logged) when the shaders did not build.
  bool Ready() const { return _ready; }

  TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override;
  void UpdateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba) override;
  void DestroyTexture(TextureId id) override;
  Vec2 TextureSize(TextureId id) const override;
  void SubmitUi(const UiQuad* quads, std::size_t n) override;
  void RequestScreenshot(const std::string& path) override { _screenshots.push_back(path); }
  bool Headless() const override { return false; }

  // Draws every camera, then the UI, into a window of `width` x `height` pixels, and writes
  // requested screenshots. The caller swaps buffers.
  void RenderFrame(int width, int height);
  const RenderStats& Stats() const { return _stats; }
  void SetLighting(const LightingOptions& options) { _lighting = options; }
  const LightingOptions& Lighting() const { return _lighting; }
  // Texels along each side of the shadow map.
  static constexpr int ShadowMapSize = 1024;
  // What a mesh shader variant computes; a batch gets the variant with just what it needs.
  static constexpr unsigned Lit = 1, Shadowed = 2, Edges = 4, Ground = 8, Textured = 16;
  static constexpr unsigned MeshFeatureCount = 32;
  // Drawn over the UI, before screenshots are taken (a developer tool's windows).
  void SetOverlay(std::function<void(int width, int height)> overlay) {
    _overlay = std::move(overlay);
  }

 private:
  struct Texture {
    unsigned Handle = 0;
    int Width = 0, Height = 0;
    unsigned Framebuffer = 0, DepthBuffer = 0;
  };
  struct GpuMesh {
    unsigned Vao = 0, Vertices = 0, Indices = 0;
    int IndexCount = 0;
  };
  struct MeshProgram {
    unsigned Id = 0;
    bool Built = false;         // Tried once; Id stays 0 when it failed (logged).
    std::uint64_t Drawing = 0;  // The DrawMeshes call whose uniforms it holds.
    int ViewProj = -1, LightDir = -1, LightColor = -1, Ambient = -1, Tex = -1;
    int LightViewProj = -1, Shadow = -1, ShadowStrength = -1, ShadowTexel = -1;
    int Eye = -1, Horizon = -1;
  };
  struct DepthProgram {
    unsigned Id = 0;
    int LightViewProj = -1;
  };
  struct SpriteProgram {
    unsigned Id = 0;
    int ViewProj = -1, Tex = -1;
  };

  bool BuildPrograms();
  const MeshProgram& MeshProgramFor(unsigned features);
  unsigned FeaturesOf(const MeshBatch& batch) const;
  // Binds the batch's variant, with this camera's uniforms; false when it cannot draw.
  bool UseMeshProgram(unsigned features, const Camera& camera);
  void BuildMeshes();
  void BindTexture(TextureId id);
  // Whether this frame's UI or a mesh shows the texture.
  bool Shown(TextureId texture) const;
  bool BindTarget(const Camera& camera, int width, int height);
  void DrawCamera(const Camera& camera, int width, int height);
  void DrawMeshes(const Camera& camera);
  // Issues the bound batch; a shadowed ground looks its shadows up only where they can fall.
  void DrawBatch(const MeshBatch& batch, unsigned features, const Camera& camera);
  void DrawGroundSplit(const MeshBatch& batch, unsigned features, const Camera& camera,
                       const ShadowCasters::Shades& shades, int count);
  void SetLightingUniforms(const MeshProgram& program, const Camera& camera);
  // The way the scene's directional light shines (a default one without a light).
  static Vec3 LightDirection();
  void BindInstances(const MeshBatch& batch, unsigned buffer);
  // [Section] of GlShadows.cpp: the shadow map's objects, and its pass before the cameras.
  bool BuildShadowMap();
  void DestroyShadowMap();
  void DrawShadowMap();
  void DrawSprites(const Mat4& viewProj, const std::vector<SpriteVertex>& vertices,
                   const std::vector<SpriteBatch>& batches);
  void DrawUi(int width, int height);
  void WriteScreenshots(int width, int height);
  void UploadStream(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes);

  bool _ready = false;
  std::unordered_map<TextureId, Texture> _textures;
  TextureId _nextTexture = 1;
  std::array<GpuMesh, Mesh::PrimitiveSlots> _meshes{};
  std::array<MeshProgram, MeshFeatureCount> _meshPrograms{};
  unsigned _meshFeatures = 0;               // The variant in use while drawing meshes.
  int _targetWidth = 0, _targetHeight = 0;  // Pixels of what the camera draws into.
  std::uint64_t _meshDrawing = 0;
  SpriteProgram _spriteProgram;
  DepthProgram _depthProgram;
  LightingOptions _lighting;
  ShadowCasters _shadowCasters;
  bool _shadowsDrawn = false;      // This frame's map holds the casters.
  bool _shadowMapCurrent = false;  // The map holds the casters of the last Build.
  unsigned _shadowTexture = 0, _shadowFramebuffer = 0, _shadowInstanceBuffer = 0;
  std::size_t _shadowInstanceCapacity = 0;
  unsigned _instanceBuffer = 0, _spriteVao = 0, _spriteBuffer = 0;
  std::size_t _instanceCapacity = 0, _spriteCapacity = 0;

  DrawList _drawList;
  std::vector<Camera*> _cameras;
  std::vector<UiQuad> _ui;
  std::vector<SpriteVertex> _uiVertices;
  std::vector<SpriteBatch> _uiBatches;
  std::vector<std::string> _screenshots;
  std::vector<std::uint8_t> _pixels;
  RenderStats _stats;
  std::function<void(int, int)> _overlay;
};

}  // namespace engine
