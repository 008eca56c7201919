#pragma once

namespace engine {

class TypeRegistry;

// The render module's components (Camera, Light, MeshRenderer, LineRenderer, ParticleSystem,
// TextMesh), assets (Material for "material" files, RenderTexture) and nested structs.
// Safe to call more than once.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
