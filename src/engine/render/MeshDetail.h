#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Mesh;

// The built-in mesh to draw for a primitive seen by `camera` through `model`: the coarsest
// level of detail whose silhouette stays within half a pixel of the finest one's curve.
// `viewDepth` is the mesh origin's distance along the view direction. Other meshes come back
// as they are.
const Mesh* MeshForScreenSize(const Mesh& mesh, const Camera& camera, const Mat4& model,
                              float viewDepth);

// The level for a round primitive covering `pixels` of radius on screen.
int DetailForScreenRadius(float pixels);

}  // namespace engine
