/*
 * Registers the debug components with the engine's type registry, each under a string equal to its
 * class name; a new debug component needs its own line here.
 */
#include "ui/debug/DebugTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/debug/AdNetworkPanel.h"
#include "ui/debug/DebugButton.h"
#include "ui/debug/DebugManager.h"
#include "ui/debug/DebugMenu.h"
#include "ui/debug/LogConsole.h"

namespace gameui {

void RegisterDebugTypes(engine::TypeRegistry& r) {
  r.Component<DebugButton>("DebugButton");
  r.Component<DebugManager>("DebugManager");
  r.Component<DebugMenu>("DebugMenu");
  r.Component<LogConsole>("LogConsole");
  r.Component<AdNetworkPanel>("AdNetworkPanel");
}

}  // namespace gameui
