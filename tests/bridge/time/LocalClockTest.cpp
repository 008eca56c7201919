/*
 * Checks the local calendar clock: strict parsing of dates and times, overriding today or the
 * exact moment, and the way back to system time. The overrides are static state shared by the
 * whole process, so a test that sets one has to clear it with std::nullopt before it ends, or
 * later tests would see a frozen date.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <ctime>

#include "bridge/time/LocalClock.h"

namespace {

using bridge::CalendarDate;
using bridge::LocalClock;

TEST(LocalClockTest, ParsesOnlyRealDaysWrittenInFull) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2024-03-04", CalendarDate{2024, 3, 4}},
      {"2024-02-29", CalendarDate{2024, 2, 29}},
      {"1999-12-31", CalendarDate{1999, 12, 31}},
      {"2023-02-29", std::nullopt},
      {"2024-04-31", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2024-3-4", std::nullopt},
      {"24-03-04xx", std::nullopt},
      {"2024/03/04", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalClock::Parse(c.text), c.date) << c.text;
}

TEST(LocalClockTest, AFixedDateHoldsUntilClearedThenTheSystemDateReturns) {
  LocalClock::SetToday(CalendarDate{2030, 7, 1});
  EXPECT_EQ(LocalClock::Today(), (CalendarDate{2030, 7, 1}));
  LocalClock::SetToday(std::nullopt);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const CalendarDate today = LocalClock::Today();
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  EXPECT_EQ(today.Year, local.tm_year + 1900);
  EXPECT_EQ(today.Month, local.tm_mon + 1);
}

TEST(LocalClockTest, TheMomentFollowsAFixedDateOrIsFixedItself) {
  LocalClock::SetToday(CalendarDate{2030, 7, 1});
  const bridge::LocalDateTime fixedDay = LocalClock::Now();
  EXPECT_EQ(fixedDay.Date(), (CalendarDate{2030, 7, 1}));
  // The remainder after whole days is the time of day, so a fixed date reads as noon.
  EXPECT_EQ(fixedDay.Local().time_since_epoch() % std::chrono::days(1), std::chrono::hours(12));
  LocalClock::SetToday(CalendarDate{2030, 7, 2});
  // Both moments are noon, so neighbouring days lie 24 * 3600 = 86400 seconds apart.
  EXPECT_EQ(LocalClock::Now().UnixSeconds - fixedDay.UnixSeconds, 86400) << "a day later";
  const bridge::LocalDateTime lateEvening{1714600740, 120};  // 1 May 2024, 23:59 at UTC+2.
  LocalClock::SetNow(lateEvening);
  EXPECT_EQ(LocalClock::Today(), (CalendarDate{2024, 5, 1}));
  // In UTC the result is still in the evening of 1 May, so the date turns to the 2nd only if the
  // offset is kept.
  EXPECT_EQ(LocalClock::Later(lateEvening, 60).Date(), (CalendarDate{2024, 5, 2}));
  // The moment and the day are separate overrides, and both are cleared before the system clock is
  // compared.
  LocalClock::SetNow(std::nullopt);
  LocalClock::SetToday(std::nullopt);
  // The two clock reads happen one after the other, so a small difference is allowed.
  EXPECT_LE(std::abs(LocalClock::Now().UnixSeconds - std::time(nullptr)), 2);
}

}  // namespace

// Stored times are read back by later launches, so the text must round-trip exactly.
TEST(LocalClockTest, TimesRoundTripAndOnlyRealOnesParse) {
  using std::chrono::hours;
  LocalClock::SetToday(CalendarDate{2024, 2, 29});
  const auto noon = LocalClock::Now().Local();
  EXPECT_EQ(LocalClock::FormatTime(noon), "2024-02-29T12:00:00");
  EXPECT_EQ(LocalClock::ParseTime("2024-02-29T12:00:00"), noon);
  LocalClock::SetToday(CalendarDate{2024, 3, 1});
  // 2024 is a leap year, so 1 March directly follows 29 February.
  EXPECT_EQ(LocalClock::Now().Local() - noon, hours(24)) << "a fixed date stands still at noon";
  LocalClock::SetToday(std::nullopt);
  const auto now = LocalClock::Now().Local();
  // The text has whole seconds only, so equality also needs Local() to hold nothing finer.
  EXPECT_EQ(LocalClock::ParseTime(LocalClock::FormatTime(now)), now);
  // Each entry breaks one rule, among them the separator, a day that does not exist, hour 24,
  // minute 60, a sign in place of a digit, missing seconds and field order.
  for (const char* bad :
       {"2024-02-29 12:00:00", "2023-02-29T12:00:00", "2024-02-29T24:00:00", "2024-02-29T12:60:00",
        "2024-02-29T-1:00:00", "2024-02-29T12:00", "03-04-2024", ""})
    EXPECT_EQ(LocalClock::ParseTime(bad), std::nullopt) << bad;
}
