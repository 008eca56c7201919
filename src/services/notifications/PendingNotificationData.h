#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/time/LocalClock.h"

namespace services {

// A scheduled reminder as the pending file keeps it.
struct PendingNotificationData {
  std::string title;
  std::string subTitle;
  std::string body;
  std::string channelId;
  bridge::LocalDateTime firetime;
};

// Reminder id to its pending data, in the order the entries were added (the file's order).
class PendingNotifications {
 public:
  using Entry = std::pair<std::string, PendingNotificationData>;
  // Adds the entry, or replaces the one with that id in its place.
  void Set(const std::string& id, PendingNotificationData data);
  const PendingNotificationData* Find(const std::string& id) const;
  void Clear() { _entries.clear(); }
  bool Empty() const { return _entries.empty(); }
  std::size_t Size() const { return _entries.size(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

// The pending file: one JSON object, each member a reminder id whose value holds "title",
// "subTitle" (null), "body", "channelId" and "firetime" (ISO 8601 with the UTC offset).
std::string WritePendingJson(const PendingNotifications& pending);
// Reads the file's text; nothing, with `error` set, when it is not such an object.
std::optional<PendingNotifications> ReadPendingJson(std::string_view text, std::string& error);
// Writes `text` to a temporary file beside `file`, flushes it and renames it over `file`, so
// a crash leaves the old file or the new one, never part of one. False on failure.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text);

// "2024-05-01T12:30:00+02:00".
std::string FormatIsoDateTime(const bridge::LocalDateTime& time);
std::optional<bridge::LocalDateTime> ParseIsoDateTime(std::string_view text);

}  // namespace services
