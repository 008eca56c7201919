#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Never destroyed: textures held by other statics may be released after main returns.
NullRenderDevice& Fallback() {
  static auto* device = new NullRenderDevice;
  return *device;
}
IRenderDevice* g_device = nullptr;
std::uint32_t g_generation = 1;
}  // namespace

IRenderDevice& Renderer::Device() {
  return g_device ? *g_device : Fallback();
}

void Renderer::SetDevice(IRenderDevice* device) {
  g_device = device;
  ++g_generation;
}

std::uint32_t Renderer::Generation() {
  return g_generation;
}

}  // namespace engine
