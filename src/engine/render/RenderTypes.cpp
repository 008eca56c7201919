/*
 * Enters the render module's components, assets and nested structs into a type registry, pairing
 * each C++ type with the name it is registered under.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
  r.Component<Camera>("Camera");
  r.Component<Light>("Light");
  r.Component<MeshRenderer>("MeshRenderer");
  r.Component<LineRenderer>("LineRenderer");
  r.Component<ParticleSystem>("ParticleSystem");
  r.Component<TextMesh>("TextMesh");
  // Assets take a second string beside the type name, and it differs from that name in its
  // lower-case first letter.
  r.Asset<Material>("Material", "material");
  r.Asset<RenderTexture>("RenderTexture", "renderTexture");
  r.Struct<FloatRange>("FloatRange");
  r.Struct<ParticleBurst>("ParticleBurst");
  r.Struct<ColorOverLifetime>("ColorOverLifetime");
  r.Struct<SizeOverLifetime>("SizeOverLifetime");
}

}  // namespace engine
