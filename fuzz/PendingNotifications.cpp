// Reads any text as the pending reminders file: what it takes writes back to a file that
// reads as the same reminders, due at the same moments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/notifications/PendingNotificationData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto pending =
      services::ReadPendingJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!pending) {
    if (error.empty()) abort();
    return 0;
  }
  std::string again;
  const auto reread = services::ReadPendingJson(services::WritePendingJson(*pending), again);
  if (!reread || reread->Size() != pending->Size()) abort();
  auto next = reread->begin();
  for (const auto& [id, entry] : *pending) {
    const auto& [rereadId, rereadEntry] = *next++;
    if (id != rereadId || entry.title != rereadEntry.title || entry.body != rereadEntry.body ||
        entry.channelId != rereadEntry.channelId || !(entry.firetime == rereadEntry.firetime))
      abort();
  }
  return 0;
}
