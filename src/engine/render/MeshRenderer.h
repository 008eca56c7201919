#pragma once

#include <string>
#include <vector>

#include "engine/render/LiveList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// Draws a generated primitive mesh with the object's transform. Every material in the list
// draws the mesh once (the primitives have a single part).
class MeshRenderer : public RendererComponent {
 public:
  // Opaque renderers darken what lies behind them from the directional light.
  bool CastShadows = true;

  const std::string& MeshName() const { return _mesh; }
  // Takes one of "box", "sphere", "capsule", "cylinder", "plane", "cone"; anything else logs
  // and draws nothing.
  void SetMesh(std::string name);
  const Mesh* GetMesh() const { return _resolved; }

  static const std::vector<MeshRenderer*>& Live() {
    return detail::LiveItems(&detail::LiveRenderers::Meshes);
  }

  template <class D>
  static void Describe(D& d) {
    RendererComponent::Describe(d);
    d.Field("mesh", &MeshRenderer::_mesh);
    d.Field("castShadows", &MeshRenderer::CastShadows);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Resolve();

  std::string _mesh = "box";
  std::string _resolvedName;
  const Mesh* _resolved = nullptr;
  int _slot = -1;
};

}  // namespace engine
