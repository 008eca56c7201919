#include "engine/render/RenderBackend.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Process-wide so a texture id of one runtime's device never reads as current on another's.
std::uint32_t g_generation = 1;
}  // namespace

IRenderDevice& Renderer::Device() {
  return Runtime::Current<RenderBackend>().Device();
}

std::uint32_t Renderer::Generation() {
  return g_generation;
}

namespace detail {
void RenderDeviceChanged() {
  ++g_generation;
}
}  // namespace detail

}  // namespace engine
