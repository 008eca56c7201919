/*
 * Supplies the local date and time, and converts both to and from fixed-width text. Now and Today
 * consult the same two shared overrides in the same order: the fixed moment, then the fixed date,
 * then the system clock. Instants are kept as Unix seconds with an offset in minutes, and the
 * calendar day is taken from their sum. Parsing returns nothing on malformed or impossible input,
 * and ParseTime builds on Parse for its date half.
 */
#include "bridge/time/LocalClock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace bridge {
namespace {

// Succeeds only if the whole text is one number: "07" gives 7, while "7x", " 7" and an empty text
// fail. A leading minus is accepted, so callers must check the lower bound.
bool ParseField(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::chrono::local_days DaysOf(const CalendarDate& date) {
  return std::chrono::local_days{std::chrono::year(date.Year) /
                                 std::chrono::month(static_cast<unsigned>(date.Month)) /
                                 std::chrono::day(static_cast<unsigned>(date.Day))};
}

// Days since 1970-01-01, so 1970-01-02 gives 1; earlier dates are negative.
std::int64_t DaysFromCivil(const CalendarDate& d) {
  const std::chrono::year_month_day ymd{std::chrono::year(d.Year),
                                        std::chrono::month(static_cast<unsigned>(d.Month)),
                                        std::chrono::day(static_cast<unsigned>(d.Day))};
  return std::chrono::sys_days(ymd).time_since_epoch().count();
}

int SystemOffsetMinutes(std::int64_t unixSeconds) {
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC: 7200 becomes 120, and zones west of UTC come out
  // negative.
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

CalendarDate LocalDateTime::Date() const {
  // floor rounds towards the past, so one second before the local epoch falls on 1969-12-31, not
  // 1970-01-01.
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(Local())};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

LocalDateTime LocalClock::Now() {
  if (_fixedNow) return *_fixedNow;
  LocalDateTime now;
  if (_fixed) {
    const std::int64_t noon = DaysFromCivil(*_fixed) * 86400 + std::int64_t{12} * 3600;
    // The offset of a moment near that noon; noon is hours away from any change of offset.
    now.OffsetMinutes = SystemOffsetMinutes(noon);
    // The noon above was counted as if in UTC, so the offset is taken off to get the real instant.
    // For 1970-01-02 at +120 minutes, 129600 - 7200 = 122400, and Local() adds the 7200 back to
    // show noon.
    now.UnixSeconds = noon - std::int64_t{now.OffsetMinutes} * 60;
    return now;
  }
  now.UnixSeconds = static_cast<std::int64_t>(std::time(nullptr));
  now.OffsetMinutes = SystemOffsetMinutes(now.UnixSeconds);
  return now;
}

LocalDateTime LocalClock::Later(const LocalDateTime& from, std::int64_t seconds) {
  LocalDateTime later{from.UnixSeconds + seconds, from.OffsetMinutes};
  // The offset is looked up again because a daylight-saving change may lie in between. Under a
  // fixed moment the offset of `from` is kept, so the result does not depend on the machine's time
  // zone.
  if (!_fixedNow) later.OffsetMinutes = SystemOffsetMinutes(later.UnixSeconds);
  return later;
}

CalendarDate LocalClock::Today() {
  if (_fixedNow) return _fixedNow->Date();
  if (_fixed) return *_fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDate> LocalClock::Parse(std::string_view text) {
  // The exact length and dash positions make the substr calls below stay in range and force zero
  // padding: "2024-3-4" is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate date;
  if (!ParseField(text.substr(0, 4), date.Year) || !ParseField(text.substr(5, 2), date.Month) ||
      !ParseField(text.substr(8, 2), date.Day) || date.Year < 1)
    return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(date.Year),
                                        std::chrono::month(static_cast<unsigned>(date.Month)),
                                        std::chrono::day(static_cast<unsigned>(date.Day))};
  // Catches what the field checks let through, such as month 13 or 30 February.
  if (!ymd.ok()) return std::nullopt;
  return date;
}

std::string LocalClock::FormatTime(std::chrono::local_seconds time) {
  using namespace std::chrono;
  // Rounding down keeps the time of day from going negative before 1970: -1 second becomes the
  // previous day at 23:59:59.
  const local_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<std::chrono::local_seconds> LocalClock::ParseTime(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const std::optional<CalendarDate> date = Parse(text.substr(0, 10));
  int h = 0, m = 0, s = 0;
  // The checks below zero are needed because "-5" parses as a number. Second 60 is refused as
  // well.
  if (!date || !ParseField(text.substr(11, 2), h) || !ParseField(text.substr(14, 2), m) ||
      !ParseField(text.substr(17, 2), s) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
    return std::nullopt;
  // For "2024-03-04T15:20:07" this adds 54000 + 1200 + 7 = 55207 seconds to that day's midnight.
  return DaysOf(*date) + hours(h) + minutes(m) + seconds(s);
}

}  // namespace bridge
