// The OpenGL device's shadow map: one depth texture seen from the directional light, drawn
// before the cameras in frames where a caster moved, and read by every lit mesh.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"

namespace engine {

bool GlRenderDevice::BuildShadowMap() {
  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Filtered comparisons: each lookup blends four texels, so edges come out soft.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Beyond the map nothing casts: the border is as far as depth goes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glGenFramebuffers(1, &_shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGenBuffers(1, &_shadowInstanceBuffer);
  if (!complete) Log::Error("Renderer: the shadow map cannot be drawn into; no window either");
  return complete;
}

void GlRenderDevice::DestroyShadowMap() {
  if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_shadowInstanceBuffer) glDeleteBuffers(1, &_shadowInstanceBuffer);
  _shadowFramebuffer = _shadowTexture = _shadowInstanceBuffer = 0;
}

void GlRenderDevice::DrawShadowMap() {
  _shadowsDrawn = false;
  const Camera* eye = Camera::Main();
  if (!_lighting.Shadows || !eye) return;
  _shadowCasters.Build(*eye, LightDirection(), ShadowMapSize);
  _stats.ShadowCasters = static_cast<int>(_shadowCasters.Instances().size());
  if (_shadowCasters.Empty()) return;
  _shadowsDrawn = true;
  // The map keeps its depths between frames; while nothing casting moves, it is still right.
  if (!_shadowCasters.Changed() && _shadowMapCurrent) return;
  ++_stats.ShadowMapDraws;
  const auto& instances = _shadowCasters.Instances();
  UploadStream(_shadowInstanceBuffer, _shadowInstanceCapacity, instances.data(),
               instances.size() * sizeof(MeshInstance));
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glViewport(0, 0, ShadowMapSize, ShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Back faces only, pushed a little further: lit faces stay clear of their own shadow.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(_depthProgram.Id);
  glUniformMatrix4fv(_depthProgram.LightViewProj, 1, GL_FALSE,
                     glm::value_ptr(_shadowCasters.LightViewProjection()));
  for (const MeshBatch& b : _shadowCasters.Batches()) {
    const GpuMesh& g = _meshes[static_cast<std::size_t>(b.Mesh)];
    glBindVertexArray(g.Vao);
    BindInstances(b, _shadowInstanceBuffer);
    glDrawElementsInstanced(GL_TRIANGLES, g.IndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.Count));
    ++_stats.DrawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _shadowMapCurrent = true;
}

}  // namespace engine
