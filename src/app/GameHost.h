#pragma once

#include "app/CommandLine.h"

namespace app {

// Boots the runtime with the devices the command line asks for, loads the start-up scene (or
// the named one), runs the frame loop and shuts down cleanly, saving on the way out.
// Returns the process exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace app
