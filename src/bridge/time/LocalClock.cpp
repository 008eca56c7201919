#include "bridge/time/LocalClock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace bridge {
namespace {

bool ParseField(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::chrono::local_days DaysOf(const CalendarDate& date) {
  return std::chrono::local_days{std::chrono::year(date.Year) /
                                 std::chrono::month(static_cast<unsigned>(date.Month)) /
                                 std::chrono::day(static_cast<unsigned>(date.Day))};
}

}  // namespace

CalendarDate LocalClock::Today() {
  if (_fixed) return *_fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDate> LocalClock::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate date;
  if (!ParseField(text.substr(0, 4), date.Year) || !ParseField(text.substr(5, 2), date.Month) ||
      !ParseField(text.substr(8, 2), date.Day) || date.Year < 1)
    return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(date.Year),
                                        std::chrono::month(static_cast<unsigned>(date.Month)),
                                        std::chrono::day(static_cast<unsigned>(date.Day))};
  if (!ymd.ok()) return std::nullopt;
  return date;
}

std::chrono::local_seconds LocalClock::Now() {
  using namespace std::chrono;
  if (_fixed) return DaysOf(*_fixed) + hours(12);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const CalendarDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return DaysOf(today) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

std::string LocalClock::FormatTime(std::chrono::local_seconds time) {
  using namespace std::chrono;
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
  if (!date || !ParseField(text.substr(11, 2), h) || !ParseField(text.substr(14, 2), m) ||
      !ParseField(text.substr(17, 2), s) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
    return std::nullopt;
  return DaysOf(*date) + hours(h) + minutes(m) + seconds(s);
}

}  // namespace bridge
