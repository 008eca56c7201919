#pragma once

#include <string>

namespace engine {

// The shortest text that reads back as the same number ("0.5", "1e-07"), for log lines.
std::string ShortestText(float value);
std::string ShortestText(double value);
// The same text added to `out`, which makes no memory when `out` has the room.
void AppendShortestText(double value, std::string& out);

}  // namespace engine
