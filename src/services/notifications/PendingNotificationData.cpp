/*
 * Converts pending reminders to JSON text and back, and swaps a file's contents in one step.
 * Writing walks the entries in order and gives each a local date and time with its offset; reading
 * checks the fields one after another and gives up on the whole text at the first bad one, naming
 * the entry in the error. FormatIsoDateTime and ParseIsoDateTime are two halves of one format, so
 * a change to one must be matched in the other.
 */
#include "services/notifications/PendingNotificationData.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// Succeeds only when from_chars uses up all `count` characters, so "1:" fails for a count of two.
// `out` may already have changed by then.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  const char* begin = text.data() + at;
  auto [end, ec] = std::from_chars(begin, begin + count, out);
  return ec == std::errc() && end == begin + count;
}

// An empty optional means failure, with `error` set. A nullable key that is absent or null gives
// empty text instead, which callers can tell from a failure.
std::optional<std::string> Text(const Json& object, const char* key, std::string& error,
                                bool nullable = false) {
  auto it = object.find(key);
  if (it != object.end() && it->is_string()) return it->get<std::string>();
  if (nullable && (it == object.end() || it->is_null())) return std::string();
  error = std::string("\"") + key + "\" is not a string";
  return std::nullopt;
}

}  // namespace

void PendingNotifications::Set(const std::string& id, PendingNotificationData data) {
  // The linear search is what keeps entries in the order they were added.
  for (Entry& e : _entries)
    if (e.first == id) {
      e.second = std::move(data);
      return;
    }
  _entries.emplace_back(id, std::move(data));
}

// The pointer leads into the vector, so a later Set or Clear can leave it dangling.
const PendingNotificationData* PendingNotifications::Find(const std::string& id) const {
  for (const Entry& e : _entries)
    if (e.first == id) return &e.second;
  return nullptr;
}

std::string FormatIsoDateTime(const bridge::LocalDateTime& time) {
  using namespace std::chrono;
  // Adding the offset first makes the UTC calendar types yield local fields: 1714559400 at +120
  // minutes becomes 1714566600, printed as 2024-05-01T12:30:00+02:00.
  const std::int64_t local = time.UnixSeconds + std::int64_t{time.OffsetMinutes} * 60;
  const sys_seconds at{seconds(local)};
  // Rounding down, not toward zero, keeps times before 1970 on the right day: -1 falls on
  // 1969-12-31 at 23:59:59.
  const sys_days day = floor<days>(at);
  const year_month_day ymd{day};
  const hh_mm_ss clock{at - day};
  // The sign is printed on its own, so hours and minutes come from the magnitude: -90 gives
  // "-01:30".
  const int offset = time.OffsetMinutes < 0 ? -time.OffsetMinutes : time.OffsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), time.OffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::optional<bridge::LocalDateTime> ParseIsoDateTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The length test must come before the separators are indexed; the last field ends at position
  // 18.
  if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
      text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
    return std::nullopt;
  std::size_t at = 19;
  // A fraction of a second is skipped and lost.
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';) ++at;
  int offset = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else {
    int oh = 0, om = 0;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-') || !Digits(text, at + 1, 2, oh) ||
        text.size() < at + 6 || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) || oh > 14 ||
        om > 59)
      return std::nullopt;
    // "-05:30" gives -(5 * 60 + 30) = -330 minutes.
    offset = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    at += 6;
  }
  using namespace std::chrono;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                           day(static_cast<unsigned>(d))};
  // Text left over after the offset is refused, and ok() turns down dates such as 30 February.
  if (at != text.size() || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const std::int64_t local = sys_days(ymd).time_since_epoch().count() * std::int64_t{86400} +
                             std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + s;
  return bridge::LocalDateTime{local - std::int64_t{offset} * 60, offset};
}

std::string WritePendingJson(const PendingNotifications& pending) {
  Json root = Json::object();
  // subTitle is written as null whatever the entry holds, and reads back as empty text.
  for (const auto& [id, data] : pending)
    root[id] = {{"title", data.title},
                {"subTitle", nullptr},
                {"body", data.body},
                {"channelId", data.channelId},
                {"firetime", FormatIsoDateTime(data.firetime)}};
  return root.dump(2);
}

std::optional<PendingNotifications> ReadPendingJson(std::string_view text, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, tested next.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  PendingNotifications pending;
  for (const auto& item : root.items()) {
    const std::string& id = item.key();
    const Json& value = item.value();
    std::string problem;
    auto fail = [&] {
      error = "entry \"" + id + "\": " + problem;
      return std::nullopt;
    };
    if (!value.is_object()) {
      problem = "not an object";
      return fail();
    }
    PendingNotificationData data;
    // Each field is read only if the one before it succeeded, so `problem` keeps the first failure
    // and testing `fire` covers all five.
    auto title = Text(value, "title", problem);
    auto subTitle = title ? Text(value, "subTitle", problem, true) : std::nullopt;
    auto body = subTitle ? Text(value, "body", problem) : std::nullopt;
    auto channel = body ? Text(value, "channelId", problem) : std::nullopt;
    auto fire = channel ? Text(value, "firetime", problem) : std::nullopt;
    if (!fire) return fail();
    auto firetime = ParseIsoDateTime(*fire);
    if (!firetime) {
      problem = "\"firetime\" is not an ISO 8601 date and time with its offset";
      return fail();
    }
    pending.Set(id, {*title, *subTitle, *body, *channel, *firetime});
  }
  return pending;
}

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t written = 0;
  // One write may take fewer bytes than asked; an error ends the loop with `written` short, which
  // counts as incomplete below.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  const bool complete = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (complete) std::filesystem::rename(temporary, file, ec);
  if (!complete || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // The rename itself lasts only once the directory is on disk too.
  const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened is not reported as failure, since the file has already been
  // replaced.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace services
