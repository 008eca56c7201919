#include "bridge/time/LocalClock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace bridge {
namespace {

bool ParseField(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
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

}  // namespace bridge
