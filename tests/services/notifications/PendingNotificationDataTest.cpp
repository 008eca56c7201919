/*
 * Checks the ISO date-time text in both directions: parsing yields the UTC second and the offset
 * apart, and formatting turns them back into local wall time.
 */
#include <gtest/gtest.h>

#include "services/notifications/PendingNotificationData.h"

namespace {

using services::FormatIsoDateTime;
using services::ParseIsoDateTime;

TEST(PendingNotificationDataTest, DueTimesReadAsTheMomentTheyName) {
  struct Case {
    const char* Text;
    std::int64_t Unix;
    int Offset;
  };
  // The first three texts name one instant: 12:00 at +02:00, 10:00 UTC and 07:00 at -03:00, whose
  // fraction is dropped. The last is one second before the epoch, so -1 is a valid result.
  for (const Case& c : {Case{"2024-05-01T12:00:00+02:00", 1714557600, 120},
                        Case{"2024-05-01T10:00:00Z", 1714557600, 0},
                        Case{"2024-05-01T07:00:00.1234567-03:00", 1714557600, -180},
                        Case{"1969-12-31T23:59:59+00:00", -1, 0}}) {
    SCOPED_TRACE(c.Text);
    auto parsed = ParseIsoDateTime(c.Text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->UnixSeconds, c.Unix);
    EXPECT_EQ(parsed->OffsetMinutes, c.Offset);
  }
  EXPECT_EQ(FormatIsoDateTime({1714557600, -180}), "2024-05-01T07:00:00-03:00");
}

TEST(PendingNotificationDataTest, TextsThatAreNotADueTimeAreRefused) {
  for (const char* text :
       {"", "2024-05-01", "2024-05-01T12:00:00", "2024-02-30T12:00:00Z", "2024-05-01T24:00:00Z",
        "2024-05-01T12:00:00+2:00", "2024-05-01T12:00:00Z trailing", "2024-05-01 12:00:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseIsoDateTime(text));
  }
}

}  // namespace
