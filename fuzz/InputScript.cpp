// Reads any text as an input script, and writes each event it yields back as a line that reads
// again as one event.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  auto events =
      engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (const engine::ScriptedEvent& event : events) {
    auto again = engine::ParseInputScript(engine::FormatInputLine(event), "again");
    if (again.empty() || again[0].Frame != event.Frame || again[0].Event.Type != event.Event.Type)
      abort();
  }
  return 0;
}
