#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// The device of headless runs: no pixels, but textures keep their sizes and the quads of the
// last drawn frame stay readable, so UI code behaves and can be checked the same as on screen.
class NullRenderDevice final : public IRenderDevice {
 public:
  TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override;
  void UpdateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba) override;
  void DestroyTexture(TextureId id) override;
  Vec2 TextureSize(TextureId id) const override;
  void SubmitUi(const UiQuad* quads, std::size_t n) override;
  void RequestScreenshot(const std::string& path) override;
  bool Headless() const override { return true; }

  // Ends a frame: what was submitted becomes LastFrameUi() and a new list starts.
  void EndFrame();
  const std::vector<UiQuad>& LastFrameUi() const { return _lastFrame; }
  const std::vector<UiQuad>& PendingUi() const { return _pending; }
  std::size_t TextureCount() const { return _sizes.size(); }

 private:
  std::unordered_map<TextureId, Vec2> _sizes;
  TextureId _next = 1;
  std::vector<UiQuad> _pending;
  std::vector<UiQuad> _lastFrame;
};

}  // namespace engine
