// Index: [Section] Shaders, [Section] Set-up, [Section] Textures.

#include "engine/render/GlRenderDevice.h"

// Builds the device's GL objects: shader programs, mesh and sprite buffers, and textures, which
// the destructor frees again. The constructor makes the programs first, then the shadow map, and
// goes no further if either fails, so the remaining objects exist only on a ready device. Mesh
// programs are compiled per feature mask on first request and cached. Textures live in one table
// by id, where id 0 is a white texel that stands in for ids not found. UI quads are only queued
// here, and buffers refilled often go through one shared upload routine.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

// [Section] Shaders

namespace {

// The mesh shaders come in variants (GlRenderDevice::Lit and on): the defines in front of each say
// which parts it keeps, since a software rasteriser runs every branch of a shader, taken or not.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec2 iSurface;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vTint;
out vec3 vWorld;
out vec3 vShadow;
flat out vec2 vSurface;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vTint = iTint;
  vSurface = iSurface;
#if TEXTURED || EDGES
  vUv = aUv;
#endif
#if GROUND
  vWorld = world.xyz;
#endif
#if LIT
  // The cofactors are the inverse transpose scaled by the determinant, at a fraction of the
  // cost; the sign keeps mirrored instances' normals outward.
  mat3 m = mat3(iModel);
  mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactors * aNormal * sign(dot(m[0], cofactors[0]));
#endif
#if SHADOWED
  // Looked up a texel and a half off the surface, so a lit face never shadows itself.
  vec3 lifted = world.xyz + normalize(vNormal) * (1.5 * uShadowTexel);
  vShadow = (uLightViewProj * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
#endif
})";

// Order matters: light and edges shade the surface colour first, and the ground's haze comes last
// so that the horizon colour is not itself shaded. Light facing away skips the shadow lookup, as
// it adds nothing there. With a shadow strength of 0.6, a fully shadowed point keeps 0.4 of its
// diffuse light and all its ambient. An edge strength of 0 leaves the colour as it was.
constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vTint;
in vec3 vWorld;
in vec3 vShadow;
flat in vec2 vSurface;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uHorizon;
out vec4 oColor;

#if SHADOWED
// One filtered comparison blends four texels: an edge a texel soft.
float Lit() { return texture(uShadow, vec3(vShadow.xy, min(vShadow.z, 1.0))); }
#endif

#if EDGES
// A line a pixel and a half wide along each face's border.
float Edge(float strength) {
  vec2 d = min(vUv, 1.0 - vUv) / max(fwidth(vUv), vec2(1e-5));
  return 1.0 - strength * (1.0 - smoothstep(0.5, 1.5, min(d.x, d.y)));
}
#endif

#if GROUND
// World-space tiles a few percent apart, calmed where they shrink below a few pixels, then
// the colour of the sky towards the horizon, so the ground has no edge in any window.
vec3 Ground(vec3 c, float tile) {
  vec2 t = vWorld.xz / tile;
  vec2 w = fwidth(t);
  float checker = mod(floor(t.x) + floor(t.y), 2.0);
  float calm = clamp(1.0 - 2.0 * max(w.x, w.y), 0.0, 1.0);
  c *= 1.0 + (checker - 0.5) * 0.04 * calm;
  float far = length(vWorld.xz - uEye.xz);
  return mix(c, uHorizon, smoothstep(25.0, 260.0, far));
}
#endif

void main() {
#if TEXTURED
  vec4 c = texture(uTex, vUv) * vTint;
#else
  vec4 c = vTint;
#endif
#if LIT
  float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
#if SHADOWED
  float shadow = diffuse > 0.0 ? 1.0 - uShadowStrength * (1.0 - Lit()) : 1.0;
#else
  float shadow = 1.0;
#endif
  c.rgb *= uAmbient + uLightColor * diffuse * shadow;
#endif
#if EDGES
  c.rgb *= Edge(vSurface.x);
#endif
#if GROUND
  c.rgb = Ground(c.rgb, vSurface.y);
#endif
  oColor = c;
})";

// The shadow map's pass: depth alone, seen from the light.
constexpr const char* DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPosition, 1.0)); })";

// Nothing to write: the rasteriser stores the depth itself, and the shadow framebuffer has no
// colour attachment.
constexpr const char* DepthFragment = R"(
void main() {})";

// Lines, particles, 3D text and the UI: positions already in the space uViewProj expects.
constexpr const char* SpriteVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vTint;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  vUv = aUv;
  vTint = aTint;
})";

// The texture is always sampled, so a sprite without one needs the white texel bound, which leaves
// just its tint.
constexpr const char* SpriteFragment = R"(
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vTint; })";

// Returns 0 after logging on failure; otherwise the caller owns the shader. The head goes in as a
// separate first string because GLSL wants #version before any other code, the defines included.
GLuint Compile(GLenum stage, const char* source, const std::string& defines = {}) {
  GLuint shader = glCreateShader(stage);
  const std::string head = "#version 330 core\n" + defines;
  const char* parts[2] = {head.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Both stages are compiled before either is checked, so one run logs the errors of both. On
// failure it returns 0 and leaves no GL object behind.
GLuint Link(const char* vertex, const char* fragment, const std::string& defines = {}) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here and goes away with its program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: shaders do not link: ") + log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

const void* Offset(std::size_t bytes) {
  // GL takes offsets into the bound buffer as pointers.
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Each name is defined, as 1 or 0, because GLSL does not take an undefined name in #if for 0.
// Features 17 (1 + 16), for example, give LIT 1 and TEXTURED 1, the other three 0. Shadowed must
// come with Lit: the vertex shader lifts the shadow lookup along vNormal, which is written only
// under LIT.
std::string MeshDefines(unsigned features) {
  std::string defines;
  const std::pair<unsigned, const char*> names[] = {{GlRenderDevice::Lit, "LIT"},
                                                    {GlRenderDevice::Shadowed, "SHADOWED"},
                                                    {GlRenderDevice::Edges, "EDGES"},
                                                    {GlRenderDevice::Ground, "GROUND"},
                                                    {GlRenderDevice::Textured, "TEXTURED"}};
  for (const auto& [bit, name] : names)
    defines += std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
  return defines;
}

}  // namespace

// The ids are stored before the check, so when one program fails the destructor still frees those
// that linked. The mask 32 - 1 = 31 has all five feature bits set.
bool GlRenderDevice::BuildPrograms() {
  _spriteProgram.Id = Link(SpriteVertexSource, SpriteFragment);
  _depthProgram.Id = Link(DepthVertex, DepthFragment);
  // The variant with every feature stands for them all: if it builds, the others do.
  if (!_spriteProgram.Id || !_depthProgram.Id || !MeshProgramFor(MeshFeatureCount - 1).Id)
    return false;
  _depthProgram.LightViewProj = glGetUniformLocation(_depthProgram.Id, "uLightViewProj");
  _spriteProgram.ViewProj = glGetUniformLocation(_spriteProgram.Id, "uViewProj");
  _spriteProgram.Tex = glGetUniformLocation(_spriteProgram.Id, "uTex");
  return true;
}

// The mask is the array index itself, so it must stay below MeshFeatureCount. The reference points
// into a fixed array and holds for the device's life; check its Id, which is 0 if the variant
// failed.
const GlRenderDevice::MeshProgram& GlRenderDevice::MeshProgramFor(unsigned features) {
  MeshProgram& m = _meshPrograms[features];
  if (m.Built) return m;
  // Set before linking, so a failing variant is tried and logged once, not again at each draw.
  m.Built = true;
  m.Id = Link(MeshVertex, MeshFragment, MeshDefines(features));
  if (!m.Id) return m;
  // A uniform the variant leaves out gets location -1, which glUniform calls ignore.
  m.ViewProj = glGetUniformLocation(m.Id, "uViewProj");
  m.LightDir = glGetUniformLocation(m.Id, "uLightDir");
  m.LightColor = glGetUniformLocation(m.Id, "uLightColor");
  m.Ambient = glGetUniformLocation(m.Id, "uAmbient");
  m.Tex = glGetUniformLocation(m.Id, "uTex");
  m.LightViewProj = glGetUniformLocation(m.Id, "uLightViewProj");
  m.Shadow = glGetUniformLocation(m.Id, "uShadow");
  m.ShadowStrength = glGetUniformLocation(m.Id, "uShadowStrength");
  m.ShadowTexel = glGetUniformLocation(m.Id, "uShadowTexel");
  m.Eye = glGetUniformLocation(m.Id, "uEye");
  m.Horizon = glGetUniformLocation(m.Id, "uHorizon");
  return m;
}

// [Section] Set-up

GlRenderDevice::GlRenderDevice() {
  _ready = BuildPrograms() && BuildShadowMap();
  // Names not yet generated stay 0, and the glDelete calls skip 0, so the destructor also suits a
  // device that stops here.
  if (!_ready) return;
  glGenBuffers(1, &_instanceBuffer);
  BuildMeshes();

  // The vertex array remembers the buffer's name, not its storage, so this layout holds even after
  // UploadStream gives the buffer new storage.
  glGenVertexArrays(1, &_spriteVao);
  glGenBuffers(1, &_spriteBuffer);
  glBindVertexArray(_spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
  glEnableVertexAttribArray(0);
  // Offset 0 means the position must stay the first member of SpriteVertex; the locations match
  // those in SpriteVertexSource.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        Offset(offsetof(SpriteVertex, Uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        Offset(offsetof(SpriteVertex, Tint)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  Texture t;
  glGenTextures(1, &t.Handle);
  glBindTexture(GL_TEXTURE_2D, t.Handle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  t.Width = t.Height = 1;
  // Id 0 is reserved for this texel: CreateTexture counts from 1, and updates and destruction
  // refuse 0.
  _textures[0] = t;
}

// A slot is shape times DetailLevels plus detail level; with three levels, slot 7 would be shape
// 2, level 1. The shadow pass indexes _meshes by a batch's Mesh, so this order must match. Normals
// and Uvs are read by vertex index and must be as long as Positions.
void GlRenderDevice::BuildMeshes() {
  for (int i = 0; i < Mesh::PrimitiveSlots; ++i) {
    const Mesh& mesh = *Mesh::PrimitiveAt(i / Mesh::DetailLevels, i % Mesh::DetailLevels);
    std::vector<float> interleaved;
    interleaved.reserve(mesh.VertexCount() * 8);
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
      const Vec3 &p = mesh.Positions[v], &n = mesh.Normals[v];
      const Vec2& uv = mesh.Uvs[v];
      interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh& g = _meshes[i];
    glGenVertexArrays(1, &g.Vao);
    glGenBuffers(1, &g.Vertices);
    glGenBuffers(1, &g.Indices);
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    // These advance per instance, not per vertex: the matrix takes locations 3 to 6, one per
    // column, then tint and surface. Their pointers are left unset, since the shadow pass keeps
    // its instances in a buffer of its own.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding is part of the vertex array, so it must be made while g.Vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    g.IndexCount = static_cast<int>(mesh.Indices.size());
  }
  glBindVertexArray(0);
}

// Needs the GL context still current. The white texel is in _textures and goes with the others.
GlRenderDevice::~GlRenderDevice() {
  for (auto& [id, t] : _textures) {
    glDeleteTextures(1, &t.Handle);
    if (t.Framebuffer) glDeleteFramebuffers(1, &t.Framebuffer);
    if (t.DepthBuffer) glDeleteRenderbuffers(1, &t.DepthBuffer);
  }
  for (GpuMesh& g : _meshes) {
    glDeleteVertexArrays(1, &g.Vao);
    glDeleteBuffers(1, &g.Vertices);
    glDeleteBuffers(1, &g.Indices);
  }
  glDeleteVertexArrays(1, &_spriteVao);
  glDeleteBuffers(1, &_spriteBuffer);
  glDeleteBuffers(1, &_instanceBuffer);
  DestroyShadowMap();
  for (const MeshProgram& m : _meshPrograms)
    if (m.Id) glDeleteProgram(m.Id);
  if (_spriteProgram.Id) glDeleteProgram(_spriteProgram.Id);
  if (_depthProgram.Id) glDeleteProgram(_depthProgram.Id);
}

// [Section] Textures

TextureId GlRenderDevice::CreateTexture(int w, int h, const std::uint8_t* rgba) {
  // The raised size is what counts: rgba, when given, must hold w * h * 4 bytes of it.
  w = std::max(w, 1);
  h = std::max(h, 1);
  Texture t;
  t.Width = w;
  t.Height = h;
  glGenTextures(1, &t.Handle);
  glBindTexture(GL_TEXTURE_2D, t.Handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> blank;
  // Null gives transparent black instead of undefined texels; 4 x 4 takes 64 zero bytes.
  if (!rgba) {
    blank.assign(static_cast<std::size_t>(w) * h * 4, 0);
    rgba = blank.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this line
  // larger textures would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // DestroyTexture does not give ids back, so a stale id finds nothing instead of someone else's
  // texture.
  TextureId id = _nextTexture++;
  _textures[id] = t;
  return id;
}

void GlRenderDevice::UpdateTexture(TextureId id, int x, int y, int w, int h,
                                   const std::uint8_t* rgba) {
  auto it = _textures.find(id);
  if (id == 0 || it == _textures.end() || !rgba) return;
  const Texture& t = it->second;
  // A rectangle that sticks out is dropped whole, not clipped: at width 64, x 60 with w 4 passes
  // and w 5 does nothing.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > t.Width || y + h > t.Height) return;
  glBindTexture(GL_TEXTURE_2D, t.Handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderDevice::DestroyTexture(TextureId id) {
  auto it = _textures.find(id);
  // Texture 0 has to survive, as BindTexture falls back on it.
  if (id == 0 || it == _textures.end()) return;
  Texture& t = it->second;
  glDeleteTextures(1, &t.Handle);
  // Both are 0 as CreateTexture leaves them, so plain textures skip these.
  if (t.Framebuffer) glDeleteFramebuffers(1, &t.Framebuffer);
  if (t.DepthBuffer) glDeleteRenderbuffers(1, &t.DepthBuffer);
  _textures.erase(it);
}

// An unknown id gives (0, 0), so check before dividing by the size; id 0 gives (1, 1).
Vec2 GlRenderDevice::TextureSize(TextureId id) const {
  auto it = _textures.find(id);
  return it == _textures.end() ? Vec2(0, 0) : Vec2(it->second.Width, it->second.Height);
}

// Binds to whichever texture unit is active. The fallback relies on entry 0, which the constructor
// adds last.
void GlRenderDevice::BindTexture(TextureId id) {
  auto it = _textures.find(id);
  if (it == _textures.end()) it = _textures.find(0);
  glBindTexture(GL_TEXTURE_2D, it->second.Handle);
}

// Copies the quads behind those already queued, keeping their order; nothing is drawn yet.
void GlRenderDevice::SubmitUi(const UiQuad* quads, std::size_t n) {
  _ui.insert(_ui.end(), quads, quads + n);
}

// Each buffer needs its own capacity variable, which this updates. The buffer is left bound to
// GL_ARRAY_BUFFER.
void GlRenderDevice::UploadStream(unsigned buffer, std::size_t& capacity, const void* data,
                                  std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Doubling keeps growth rare: from 1000 bytes, a need of 1200 gives 2000 and a need of 3000
  // gives 3000. It never shrinks.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Orphaning lets the driver hand out fresh storage instead of waiting on the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  // Only the first `bytes` are filled; the rest of the storage is undefined, so draws must stay
  // within them.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
