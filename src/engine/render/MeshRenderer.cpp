#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void MeshRenderer::SetMesh(std::string name) {
  _mesh = std::move(name);
  Resolve();
}

void MeshRenderer::Resolve() {
  _resolvedName = _mesh;
  _resolved = Mesh::Primitive(_mesh);
  if (!_resolved)
    Log::Error("MeshRenderer on " + GetObject().Name() + ": unknown mesh \"" + _mesh +
               "\" (expected box, sphere, capsule, cylinder, plane or cone); drawing nothing");
}

void MeshRenderer::OnEnable() {
  // Loading may have set the name after construction, so it is looked up here.
  if (_resolvedName != _mesh) Resolve();
  detail::JoinLive(&detail::LiveRenderers::Meshes, this, _slot);
}

void MeshRenderer::OnDisable() {
  detail::LeaveLive(&detail::LiveRenderers::Meshes, _slot);
}

}  // namespace engine
