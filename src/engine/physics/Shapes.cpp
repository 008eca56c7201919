/*
 * Turns collider geometry into a Bullet shape with the object's scale baked in, plus its volume
 * and scaled centre. Sizes are clamped to a small minimum, so a zero size or scale still has some
 * extent. The shape stays centred on its origin; the offset is returned apart.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"

namespace engine::detail {

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

float MaxOf(float a, float b) {
  return std::max(a, b);
}

}  // namespace

BuiltShape BuildShape(const ColliderGeometry& g) {
  const Vec3 scale = glm::abs(g.Scale);
  BuiltShape out;
  // Keeps the scale's sign, so mirroring an object mirrors the offset too.
  out.ScaledCenter = g.Center * g.Scale;
  switch (g.Kind) {
    case ColliderGeometry::Shape::Box: {
      Vec3 half = glm::max(glm::abs(g.Size * scale) * 0.5f, Vec3{kMinExtent});
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Thin boxes need a thinner margin than the default or they grow.
      box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
      out.Volume = 8.0f * half.x * half.y * half.z;
      out.Shape = std::move(box);
      break;
    }
    case ColliderGeometry::Shape::Sphere: {
      // The largest axis scale wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
      float r = std::max(std::abs(g.Radius) * MaxOf(scale.x, MaxOf(scale.y, scale.z)), kMinExtent);
      out.Shape = std::make_unique<btSphereShape>(r);
      out.Volume = 4.0f / 3.0f * math::Pi * r * r * r;
      break;
    }
    case ColliderGeometry::Shape::Capsule: {
      int axis = std::clamp(g.Direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      float r = std::max(std::abs(g.Radius) * across, kMinExtent);
      // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a cylinder of 1; too
      // small a height leaves a sphere.
      float cylinder = std::max(0.0f, std::abs(g.Height) * scale[axis] - 2.0f * r);
      if (axis == 0)
        out.Shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        out.Shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        out.Shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      out.Volume = math::Pi * r * r * (cylinder + 4.0f / 3.0f * r);
      break;
    }
  }
  return out;
}

}  // namespace engine::detail
