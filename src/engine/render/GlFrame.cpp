// The per-frame half of the OpenGL device: cameras, meshes, sprites, UI, screenshots.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

// Must come before glcorearb.h, which declares the GL function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

const void* Offset(std::size_t bytes) {
  // GL takes offsets into the bound buffer as pointers.
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// With no light in the scene, lit meshes still read as solid shapes.
const Vec3 DefaultLightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.55f));
const Color DefaultLightColor{0.75f, 0.75f, 0.72f, 1};

}  // namespace

// The order matters: the shadow map precedes the cameras whose meshes sample it, the UI covers
// their pictures, and screenshots are read after the overlay so they include it. The UI queue is
// emptied last because Shown searches it while the cameras are drawn.
void GlRenderDevice::RenderFrame(int width, int height) {
  _stats = {};
  _cameras.assign(Camera::Live().begin(), Camera::Live().end());
  // Off-screen targets first, so the window's cameras (and the UI) can show them.
  std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
    // A camera with a target texture and Depth 5 still goes before a window camera with Depth -1;
    // Depth decides only within each group. The sort is not stable, so equal depths have no
    // guaranteed order.
    bool ta = a->TargetTexture != nullptr, tb = b->TargetTexture != nullptr;
    if (ta != tb) return ta;
    return a->Depth < b->Depth;
  });
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor rectangle and the depth mask, so both are reset before
  // clearing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawShadowMap();
  for (Camera* camera : _cameras)
    if (!camera->TargetTexture || Shown(camera->TargetTexture->Id()))
      DrawCamera(*camera, width, height);
  // The last camera may have left a render texture bound, and the UI belongs in the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  DrawUi(width, height);
  if (_overlay) _overlay(width, height);
  WriteScreenshots(width, height);
  _ui.clear();
}

// A render texture nothing shows keeps its last picture: the shop's preview costs nothing
// while the shop is closed, and is drawn afresh in the frame it shows again.
bool GlRenderDevice::Shown(TextureId texture) const {
  // The queued UI quads and the materials of live mesh renderers decide, whether or not a camera
  // has such a renderer in view.
  for (const UiQuad& q : _ui)
    if (q.Texture == texture) return true;
  for (const MeshRenderer* renderer : MeshRenderer::Live())
    for (const auto& m : renderer->Materials())
      if (m && m->Texture() == texture) return true;
  return false;
}

// Binds the window or the camera's render texture and records its size in _targetWidth and
// _targetHeight, which DrawGroundSplit needs to turn shade bounds into pixels. A texture's
// framebuffer is made the first time a camera draws into it.
bool GlRenderDevice::BindTarget(const Camera& camera, int width, int height) {
  if (!camera.TargetTexture) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    _targetWidth = width;
    _targetHeight = height;
    return true;
  }
  TextureId id = camera.TargetTexture->Id();
  auto it = _textures.find(id);
  if (it == _textures.end()) return false;
  Texture& t = it->second;
  if (!t.Framebuffer) {
    // Clamping stops samples at the picture's border from blending in the opposite edge.
    glBindTexture(GL_TEXTURE_2D, t.Handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.Framebuffer);
    glGenRenderbuffers(1, &t.DepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t.DepthBuffer);
    // Depth storage has the texture's own size, since the window's depth buffer cannot serve
    // another framebuffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Width, t.Height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Handle, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.DepthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Renderer: render texture " + camera.TargetTexture->Key() +
                 " cannot be drawn into; its camera draws nothing");
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
  glViewport(0, 0, t.Width, t.Height);
  _targetWidth = t.Width;
  _targetHeight = t.Height;
  return true;
}

// Clears as the camera asks, then draws meshes before sprites, so the blended sprites are tested
// against finished mesh depth. With any other clear mode than the two handled here, the picture
// and depth already in the target remain.
void GlRenderDevice::DrawCamera(const Camera& camera, int width, int height) {
  if (!BindTarget(camera, width, height)) return;
  ++_stats.Cameras;
  glDepthMask(GL_TRUE);
  if (camera.ClearFlags == Camera::Clear::SolidColor) {
    const Color& c = camera.BackgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.ClearFlags == Camera::Clear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Both draws below read this list, and it is rebuilt for each camera, so it must be filled
  // first.
  _drawList.Build(camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  DrawMeshes(camera);
  DrawSprites(camera.ViewProjection(), _drawList.SpriteVertices(), _drawList.SpriteBatches());
}

// Shared by the lighting uniforms and the shade bounds in DrawBatch, so the shading and the split
// of the ground use the same direction.
Vec3 GlRenderDevice::LightDirection() {
  const Light* light = Light::First();
  return light ? light->GetTransform().Forward() : DefaultLightDirection;
}

// glUniform calls write to the program in use, so UseMeshProgram must have made p current first.
void GlRenderDevice::SetLightingUniforms(const MeshProgram& p, const Camera& camera) {
  const Light* light = Light::First();
  Vec3 direction = LightDirection();
  Color lc = light ? light->GetColor() : DefaultLightColor;
  float intensity = light ? light->Intensity : 1.0f;
  glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
  glUniform3f(p.LightDir, direction.x, direction.y, direction.z);
  glUniform3f(p.LightColor, lc.r * intensity, lc.g * intensity, lc.b * intensity);
  const Color& a = RenderSettings::AmbientLight;
  glUniform3f(p.Ambient, a.r, a.g, a.b);
  glUniform1f(p.ShadowStrength, light ? light->ShadowStrength : 0.6f);
  glUniform1f(p.ShadowTexel, _shadowCasters.TexelSize());
  glUniformMatrix4fv(p.LightViewProj, 1, GL_FALSE,
                     glm::value_ptr(_shadowCasters.LightViewProjection()));
  const Vec3 eye = camera.GetTransform().Position();
  glUniform3f(p.Eye, eye.x, eye.y, eye.z);
  const Color& sky = camera.BackgroundColor;
  glUniform3f(p.Horizon, sky.r, sky.g, sky.b);
  // These are texture units, matching DrawMeshes: the surface texture on unit 0 and the shadow map
  // on unit 1.
  glUniform1i(p.Tex, 0);
  glUniform1i(p.Shadow, 1);
}

// Picks the smallest shader variant that covers the batch. A textured, unlit batch without surface
// detail gets just Textured; the same batch lit also gets Lit, and Shadowed if shadows were drawn.
unsigned GlRenderDevice::FeaturesOf(const MeshBatch& b) const {
  unsigned features = b.Texture != 0 ? Textured : 0;
  if (!b.Unlit) features |= Lit | (_shadowsDrawn ? Shadowed : 0);
  if (_lighting.SurfaceDetail) features |= (b.Edges ? Edges : 0) | (b.Ground ? Ground : 0);
  return features;
}

// Skips work at two levels: no program change when the variant is already in use, and no uniforms
// when it already has them for this DrawMeshes call. For variants A, A, B, A the program changes
// three times but uniforms are set twice. On false, nothing was bound and the caller must not draw
// with this variant.
bool GlRenderDevice::UseMeshProgram(unsigned features, const Camera& camera) {
  const MeshProgram& p = MeshProgramFor(features);
  if (!p.Id) return false;
  if (features == _meshFeatures) return true;
  _meshFeatures = features;
  glUseProgram(p.Id);
  if (p.Drawing != _meshDrawing) {
    SetLightingUniforms(p, camera);
    // p is a const reference, so the mark is written through the table.
    _meshPrograms[features].Drawing = _meshDrawing;
  }
  return true;
}

// Attribute pointers are stored in the bound vertex array, so the mesh's array must be bound
// before this call. For First = 10 the first instance drawn reads element 10 of the buffer. The
// matrix takes locations 3 to 6, one per column, as an attribute holds at most four floats.
void GlRenderDevice::BindInstances(const MeshBatch& b, unsigned buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // GL 3.3 has no base instance, so the instance attributes point at the batch's slice.
  std::size_t base = b.First * sizeof(MeshInstance);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(base + col * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(base + offsetof(MeshInstance, Tint)));
  glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(base + offsetof(MeshInstance, Surface)));
}

// Uploads the instances of all batches at once, then draws each batch from its slice. State
// changed here is put back at the end, because the sprites that follow are drawn without culling.
void GlRenderDevice::DrawMeshes(const Camera& camera) {
  const auto& instances = _drawList.Instances();
  if (instances.empty()) return;
  UploadStream(_instanceBuffer, _instanceCapacity, instances.data(),
               instances.size() * sizeof(MeshInstance));
  _stats.Instances += static_cast<int>(instances.size());

  // Every variant gets this camera's uniforms once, when first used in this call.
  ++_meshDrawing;
  // No variant has this value, so the first batch always selects its program, whatever other
  // passes left in use.
  _meshFeatures = ~0u;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  // Unit 0 must be active again before the loop, where BindTexture sets the surface texture.
  glActiveTexture(GL_TEXTURE0);
  // Our front faces wind clockwise on screen: the projection keeps the world's handedness.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);

  bool blending = false;
  for (const MeshBatch& b : _drawList.MeshBatches()) {
    // Transparent batches come last, back to front.
    if (b.Transparent && !blending) {
      // Switched on once and left on for the rest of the loop, which relies on no opaque batch
      // following a transparent one.
      blending = true;
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
      // gives 0.5 + 1 * 0.5 = 1, where plain blending would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent surfaces are tested against depth but do not write it, so they cannot hide
      // what is drawn later behind them.
      glDepthMask(GL_FALSE);
    }
    const unsigned features = FeaturesOf(b);
    if (!UseMeshProgram(features, camera)) continue;
    glCullFace(b.CullFront ? GL_FRONT : GL_BACK);
    const GpuMesh& g = _meshes[static_cast<std::size_t>(b.Mesh)];
    glBindVertexArray(g.Vao);
    BindInstances(b, _instanceBuffer);
    if (features & Textured) BindTexture(b.Texture);
    DrawBatch(b, features, camera);
  }
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Expects the variant for these features to be in use and the mesh and its instances bound. A
// shadowed ground with a single instance is split when shade bounds are found; everything else
// goes out in one draw.
void GlRenderDevice::DrawBatch(const MeshBatch& b, unsigned features, const Camera& camera) {
  ShadowCasters::Shades shades;
  int count = 0;
  // The bounds come from one model matrix, so a batch of several grounds cannot be split this way.
  if (b.Ground && b.Count == 1 && (features & Shadowed))
    count =
        _shadowCasters.ShadeOnPlane(_drawList.Instances()[b.First].Model, camera.ViewProjection(),
                                    LightDirection(), 2 * _shadowCasters.TexelSize(), shades);
  if (count > 0) {
    DrawGroundSplit(b, features, camera, shades, count);
    return;
  }
  const GpuMesh& g = _meshes[static_cast<std::size_t>(b.Mesh)];
  glDrawElementsInstanced(GL_TRIANGLES, g.IndexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.Count));
  ++_stats.DrawCalls;
}

namespace {

// X1 and Y1 are exclusive, so a rectangle is X1 - X0 pixels wide. The origin is bottom left, as
// glScissor expects.
struct PixelRect {
  int X0, Y0, X1, Y1;
};

// A handful of values: std::sort's unrolled prologue reads past a four-element array in
// the compiler's eyes, and gains nothing here.
template <class T, class Less>
void InsertionSort(T* values, int count, Less less) {
  // Each value moves left past the greater ones: {5, 2, 4} becomes {2, 5, 4}, then {2, 4, 5}.
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && less(values[j], values[j - 1]); --j)
      std::swap(values[j], values[j - 1]);
}

// Cuts the target into horizontal bands at the shaded rectangles' edges, and each band into
// runs that are inside some rectangle or outside all: every pixel in exactly one run.
template <class Draw>
void ForEachRun(const PixelRect* shaded, int count, int width, int height, Draw&& draw) {
  // Room for the target's two borders and two edges per rectangle, so count must not exceed
  // MaxShades. For a 100 by 50 target and one rectangle x 20..60, y 10..30, the sorted edges are
  // 0, 10, 30, 50. The outer bands are one plain run each; the middle one is split at 20 and 60
  // into plain, shaded, plain.
  std::array<int, 2 * ShadowCasters::MaxShades + 2> ys{0, height};
  int edges = 2;
  for (int i = 0; i < count; ++i) {
    ys[static_cast<std::size_t>(edges++)] = shaded[i].Y0;
    ys[static_cast<std::size_t>(edges++)] = shaded[i].Y1;
  }
  InsertionSort(ys.data(), edges, [](int a, int b) { return a < b; });
  for (std::size_t band = 0; band + 1 < static_cast<std::size_t>(edges); ++band) {
    const int y0 = ys[band], y1 = ys[band + 1];
    // Equal edges, such as a rectangle touching the target's border, give empty bands.
    if (y0 == y1) continue;
    std::array<PixelRect, ShadowCasters::MaxShades> across{};
    int runs = 0;
    // No rectangle edge lies inside a band, so each rectangle either spans its full height or
    // misses it.
    for (int i = 0; i < count; ++i)
      if (shaded[i].Y0 <= y0 && shaded[i].Y1 >= y1)
        across[static_cast<std::size_t>(runs++)] = shaded[i];
    // The sweep below moves only to the right, so rectangles must come in order of their left
    // edge.
    InsertionSort(across.data(), runs,
                  [](const PixelRect& a, const PixelRect& b) { return a.X0 < b.X0; });
    int x = 0;
    for (int i = 0; i < runs; ++i) {
      const PixelRect& r = across[static_cast<std::size_t>(i)];
      if (r.X1 <= x) continue;
      if (r.X0 > x) draw(false, x, y0, r.X0 - x, y1 - y0);
      // Starts after what is already covered. With rectangles 10..40 and 30..50, the second adds
      // just 40..50; one that ends at or before x was skipped above.
      const int from = std::max(x, r.X0);
      draw(true, from, y0, r.X1 - from, y1 - y0);
      x = r.X1;
    }
    if (x < width) draw(false, x, y0, width - x, y1 - y0);
  }
}

}  // namespace

// The ground fills most of the screen, and a software rasteriser pays for a shadow lookup on
// every fragment that runs one: inside the casters' shade the shadowed variant draws it, around
// it the plain one, each fragment once.
void GlRenderDevice::DrawGroundSplit(const MeshBatch& b, unsigned features, const Camera& camera,
                                     const ShadowCasters::Shades& shades, int count) {
  // The bound target's size, which for a render texture differs from the window's.
  const int w = _targetWidth, h = _targetHeight;
  constexpr int Margin = 2;  // Pixels, for the filtered edge.
  std::array<PixelRect, ShadowCasters::MaxShades> shaded{};
  for (int i = 0; i < count; ++i) {
    const Vec4& s = shades[static_cast<std::size_t>(i)];
    PixelRect& r = shaded[static_cast<std::size_t>(i)];
    // Maps -1..1 to pixels, rounding outwards before the margin is added. On an 800-wide target,
    // -0.5 gives 200 - 2 = 198 and 0.5 gives 600 + 2 = 602. The upper edges are clamped to at
    // least the lower ones, so no size is negative.
    r.X0 = std::clamp(static_cast<int>(std::floor((s.x + 1) * 0.5f * w)) - Margin, 0, w);
    r.Y0 = std::clamp(static_cast<int>(std::floor((s.y + 1) * 0.5f * h)) - Margin, 0, h);
    r.X1 = std::clamp(static_cast<int>(std::ceil((s.z + 1) * 0.5f * w)) + Margin, r.X0, w);
    r.Y1 = std::clamp(static_cast<int>(std::ceil((s.w + 1) * 0.5f * h)) + Margin, r.Y0, h);
  }
  const GpuMesh& g = _meshes[static_cast<std::size_t>(b.Mesh)];
  glEnable(GL_SCISSOR_TEST);
  // The shadowed runs first, then the plain ones: two program changes in all.
  for (const bool inShade : {true, false}) {
    // The first pass uses the shadowed variant that DrawMeshes already selected. If the plain one
    // is unavailable, break rather than return, so the scissor test is still switched off.
    if (!inShade && !UseMeshProgram(features & ~Shadowed, camera)) break;
    ForEachRun(shaded.data(), count, w, h, [&](bool shadedRun, int x, int y, int rw, int rh) {
      // Both passes walk the same runs and each takes its own kind. Rectangles clamped to nothing
      // produce empty runs, which are dropped here.
      if (shadedRun != inShade || rw <= 0 || rh <= 0) return;
      glScissor(x, y, rw, rh);
      // Every run submits the whole mesh and the scissor keeps only its pixels, so one ground can
      // count as many draw calls.
      glDrawElementsInstanced(GL_TRIANGLES, g.IndexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.Count));
      ++_stats.DrawCalls;
    });
  }
  // Left on, it would cut later draws and clears down to the last run.
  glDisable(GL_SCISSOR_TEST);
}

// Serves both the camera's sprites and the UI. Depth testing is left to the caller: DrawCamera has
// it on, DrawUi turns it off. Batches are drawn in the order given, which blending depends on.
void GlRenderDevice::DrawSprites(const Mat4& viewProj, const std::vector<SpriteVertex>& vertices,
                                 const std::vector<SpriteBatch>& batches) {
  if (vertices.empty()) return;
  UploadStream(_spriteBuffer, _spriteCapacity, vertices.data(),
               vertices.size() * sizeof(SpriteVertex));
  glUseProgram(_spriteProgram.Id);
  glUniformMatrix4fv(_spriteProgram.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(_spriteProgram.Tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(_spriteVao);
  for (const SpriteBatch& b : batches) {
    BindTexture(b.Texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.First), static_cast<GLsizei>(b.Count));
    ++_stats.DrawCalls;
  }
  glBindVertexArray(0);
  // Depth writes must be back on, or a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Builds the vertices in queue order, so later quads cover earlier ones. Only neighbours with the
// same texture are merged: textures A, A, B, A make three batches of 12, 6 and 6 vertices.
void GlRenderDevice::DrawUi(int width, int height) {
  _uiVertices.clear();
  _uiBatches.clear();
  for (const UiQuad& q : _ui) {
    auto first = static_cast<std::uint32_t>(_uiVertices.size());
    SpriteVertex corners[4] = {{Vec3(q.Min, 0), q.UvMin, q.Tint},
                               {Vec3(q.Max.x, q.Min.y, 0), {q.UvMax.x, q.UvMin.y}, q.Tint},
                               {Vec3(q.Max, 0), q.UvMax, q.Tint},
                               {Vec3(q.Min.x, q.Max.y, 0), {q.UvMin.x, q.UvMax.y}, q.Tint}};
    // Rotates the corners about the pivot by Angle in radians, counter-clockwise for positive
    // values as y points up. A corner 10 to the right of the pivot ends 10 above it after a
    // quarter turn.
    if (q.Angle != 0) {
      const float c = std::cos(q.Angle), s = std::sin(q.Angle);
      for (SpriteVertex& v : corners) {
        const Vec2 d = Vec2(v.Position) - q.Pivot;
        v.Position = Vec3(q.Pivot + Vec2(c * d.x - s * d.y, s * d.x + c * d.y), 0);
      }
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int k : {0, 1, 2, 0, 2, 3}) _uiVertices.push_back(corners[k]);
    if (!_uiBatches.empty() && _uiBatches.back().Texture == q.Texture)
      _uiBatches.back().Count += 6;
    else
      _uiBatches.push_back({q.Texture, first, 6});
  }
  _stats.UiQuads = static_cast<int>(_ui.size());
  glDisable(GL_DEPTH_TEST);
  // One unit is one window pixel, with the origin at the bottom left.
  Mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  DrawSprites(pixels, _uiVertices, _uiBatches);
}

void GlRenderDevice::WriteScreenshots(int width, int height) {
  if (_screenshots.empty()) return;
  _pixels.resize(static_cast<std::size_t>(width) * height * 4);
  // Rows are packed without padding, matching the buffer size and the stride of width * 4 given to
  // the PNG writer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
  // The screen has no meaningful alpha; a PNG viewer would show blended UI as holes.
  for (std::size_t i = 3; i < _pixels.size(); i += 4) _pixels[i] = 255;
  // glReadPixels returns the bottom row first, while a PNG starts at the top.
  stbi_flip_vertically_on_write(1);
  for (const std::string& path : _screenshots) {
    if (stbi_write_png(path.c_str(), width, height, 4, _pixels.data(), width * 4))
      Log::Info("Screenshot written to " + path);
    else
      Log::Error("Screenshot " + path + ": cannot write the file");
  }
  // Failed paths are dropped too, so a file that cannot be written is not tried again next frame.
  _screenshots.clear();
}

}  // namespace engine
