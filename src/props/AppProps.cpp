/*
 * Copies the application version into the object's text once, at Start, so a later SetVersion does
 * not show.
 */
#include "props/AppProps.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace props {

void VersionText::Start() {
  if (auto* text = GetComponent<engine::Text>()) {
    text->SetText(Application::Version());
    return;
  }
  engine::Log::Warning("VersionText on '" + GetObject().Name() + "' has no text to show it in");
}

}  // namespace props
