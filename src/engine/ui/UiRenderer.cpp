/*
 * Walks the canvases to refill the module's quad buffer, then hands it to the render device.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiWalk.h"

namespace engine {

const std::vector<UiQuad>& UiRenderer::Build() {
  std::vector<UiQuad>& quads = Runtime::Current<UiModule>().Quads;
  quads.clear();
  detail::WalkCanvases([&quads](Object& object, const detail::UiNode& node) {
    // The walk has already laid this object out, so hidden elements keep a current layout. The
    // returned buffer holds until the next Build clears it.
    if (!node.Visible || node.Groups.Alpha <= 0) return;
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->IsActiveAndEnabled()) graphic->Populate(quads, node.Draw);
  });
  return quads;
}

void UiRenderer::Submit() {
  const std::vector<UiQuad>& quads = Build();
  if (!quads.empty()) Renderer::Device().SubmitUi(quads.data(), quads.size());
}

}  // namespace engine
