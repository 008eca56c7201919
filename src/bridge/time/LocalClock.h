#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bridge {

// A day of the calendar.
struct CalendarDate {
  int Year = 1970;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

// The player's local date, the one source for rules that count calendar days. Development runs
// (`--date YYYY-MM-DD`) and tests fix it, so a week of daily rewards plays in seconds.
class LocalClock {
 public:
  // The fixed date when one is set, else the system's local date.
  static CalendarDate Today();
  // Fixes today's date; nothing returns to the system clock.
  static void SetToday(std::optional<CalendarDate> fixed) { _fixed = fixed; }
  // "YYYY-MM-DD" of a real calendar day (no 30 February), else nothing.
  static std::optional<CalendarDate> Parse(std::string_view text);

  // The local date and time to the second. A fixed date reads as noon of that date, and stands
  // still, so "a day later" is exactly 24 hours between two fixed dates.
  static std::chrono::local_seconds Now();
  // "2024-03-04T15:20:07", the same in every locale.
  static std::string FormatTime(std::chrono::local_seconds time);
  // The form FormatTime writes, of a real date and time, else nothing.
  static std::optional<std::chrono::local_seconds> ParseTime(std::string_view text);

 private:
  static inline std::optional<CalendarDate> _fixed;
};

}  // namespace bridge
