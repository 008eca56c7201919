#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Texture handle of a render device. 0 is the built-in plain white texture, so an untextured
// quad is just a tinted white one.
using TextureId = std::uint32_t;

// One textured, tinted rectangle of the screen-space overlay.
struct UiQuad {
  Vec2 Min, Max;                  // Screen pixels (engine::Screen size), origin bottom-left, y up.
  Vec2 UvMin{0, 0}, UvMax{1, 1};  // Texture v runs with y: UvMin.y is the bottom edge.
  Color Tint;
  TextureId Texture = 0;
  // The rectangle turned anticlockwise by Angle radians about Pivot (screen pixels) when drawn.
  float Angle = 0;
  Vec2 Pivot{0, 0};
};

// What the rest of the engine may ask of the renderer. The window backend draws with OpenGL;
// the null backend keeps the bookkeeping (texture sizes, submitted quads) so headless code and
// tests behave the same.
class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;

  // `rgba` holds w*h*4 bytes, rows bottom to top; null leaves the pixels transparent black.
  virtual TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureId id, int x, int y, int w, int h,
                             const std::uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  // Size of a live texture, {0, 0} for an unknown id.
  virtual Vec2 TextureSize(TextureId id) const = 0;

  // Quads drawn over the 3D scene in submission order, alpha-blended. Submit before the
  // runtime's Render phase (Update, LateUpdate or an EndOfFrame hook); the renderer's Render
  // hook draws them and starts a new list for the next frame.
  virtual void SubmitUi(const UiQuad* quads, std::size_t n) = 0;

  // Writes the next drawn frame to a PNG file. The null device logs that it cannot.
  virtual void RequestScreenshot(const std::string& path) = 0;

  // True when nothing reaches a screen (the null device).
  virtual bool Headless() const = 0;
};

namespace detail {
// A render backend came or went: every texture id handed out so far is stale.
void RenderDeviceChanged();
}  // namespace detail

class Renderer {
 public:
  // The current runtime's render backend's device.
  static IRenderDevice& Device();
  // Changes whenever a render backend comes or goes, so holders of texture ids can tell
  // theirs went stale.
  static std::uint32_t Generation();
  static void RequestScreenshot(const std::string& path) { Device().RequestScreenshot(path); }
};

}  // namespace engine
