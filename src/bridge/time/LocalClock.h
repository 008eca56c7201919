#pragma once

#include <chrono>
#include <cstdint>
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

// A moment on the player's clock: the instant and the local offset from UTC at it.
struct LocalDateTime {
  std::int64_t UnixSeconds = 0;
  int OffsetMinutes = 0;
  bool operator==(const LocalDateTime&) const = default;
  // The local calendar day of the moment.
  CalendarDate Date() const;
  // The wall-clock time of the moment where the player is.
  std::chrono::local_seconds Local() const {
    return std::chrono::local_seconds{
        std::chrono::seconds{UnixSeconds + std::int64_t{OffsetMinutes} * 60}};
  }
};

// The player's local date, the one source for rules that count calendar days. Development runs
// (`--date YYYY-MM-DD`) and tests fix it, so a week of daily rewards plays in seconds.
class LocalClock {
 public:
  // The fixed date when one is set, else the system's local date.
  static CalendarDate Today();
  // Fixes today's date; nothing returns to the system clock.
  static void SetToday(std::optional<CalendarDate> fixed) { _fixed = fixed; }
  // The fixed moment when one is set; else noon of the fixed date, standing still, so two
  // fixed dates a day apart are exactly 24 hours apart; else the system's.
  static LocalDateTime Now();
  // The moment `seconds` after `from`, with the local offset that applies then.
  static LocalDateTime Later(const LocalDateTime& from, std::int64_t seconds);
  // Fixes the moment (and so today's date); nothing, the date or the system clock again.
  static void SetNow(std::optional<LocalDateTime> fixed) { _fixedNow = fixed; }
  // "YYYY-MM-DD" of a real calendar day (no 30 February), else nothing.
  static std::optional<CalendarDate> Parse(std::string_view text);

  // "2024-03-04T15:20:07", the same in every locale.
  static std::string FormatTime(std::chrono::local_seconds time);
  // The form FormatTime writes, of a real date and time, else nothing.
  static std::optional<std::chrono::local_seconds> ParseTime(std::string_view text);

 private:
  static inline std::optional<CalendarDate> _fixed;
  static inline std::optional<LocalDateTime> _fixedNow;
};

}  // namespace bridge
