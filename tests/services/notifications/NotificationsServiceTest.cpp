/*
 * Tests the life of the reminders in NotificationsService, using the fixture's recording backend,
 * settings and clock. A launch reads the pending file of the previous run, reports reminders as
 * opened or skipped, then schedules all of them anew and writes the file again. Losing focus
 * schedules again from that moment, and gaining it cancels. The message texts rotate by an index
 * kept in Prefs, so anything a test wants stored or prepared must be in place before Launch.
 */
#include "NotificationsTestSupport.h"

#include "engine/platform/PrefsStore.h"
#include "services/notifications/NotificationMessages.h"

namespace {

using notificationstest::NotificationsTest;
using services::NotificationsService;

TEST_F(NotificationsTest, AFirstStartSchedulesEveryReminderAndKeepsThemInThePendingFile) {
  Launch();
  EXPECT_EQ(log.Count("NotificationsManager file not found"), 1);
  EXPECT_TRUE(log.Contains("NotificationManager initialized"));
  EXPECT_TRUE(log.Contains(
      "NotificationManager set notification :come_back_day to Thursday, 02 May 2024 12:00"));
  EXPECT_TRUE(log.Contains(
      "NotificationManager set notification :come_back_week to Wednesday, 08 May 2024 12:00"));
  const auto& scheduled = backend->ScheduledNotifications();
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[1].Id, 1);
  EXPECT_EQ(scheduled[1].Intent, "come_back_3_days");
  EXPECT_EQ(scheduled[1].Title, services::BuiltInTitle(1));
  // Seventy-two hours after the fixture's noon; the 64-bit factor keeps the sum in the type of the
  // clock's seconds.
  EXPECT_EQ(scheduled[1].Due.UnixSeconds,
            notificationstest::kNoon.UnixSeconds + std::int64_t{72} * 3600);
  // Three reminders took messages 0, 1 and 2, so the next one is 3, both in memory and in Prefs.
  EXPECT_EQ(service->ContentIndex(), 3);
  EXPECT_EQ(engine::Prefs::GetInt(NotificationsService::ContentIndexKey), 3);
  const auto pending = nlohmann::ordered_json::parse(PendingText());
  ASSERT_EQ(pending.size(), 3u);
  // The ordered JSON type keeps the keys as they stand in the file, so this checks the order of
  // writing; comparing dumps below does the same for the fields of an entry.
  EXPECT_EQ(pending.begin().key(), "come_back_day");
  EXPECT_EQ(pending["come_back_day"].dump(),
            nlohmann::ordered_json({{"title", services::BuiltInTitle(0)},
                                    {"subTitle", nullptr},
                                    {"body", services::BuiltInBody(0)},
                                    {"channelId", "Slingshot"},
                                    {"firetime", "2024-05-02T12:00:00+02:00"}})
                .dump());
  // The file is written under a temporary name first, and none may be left after a good save.
  EXPECT_FALSE(std::filesystem::exists(PendingFile().string() + ".tmp"));
}

TEST_F(NotificationsTest, RemindersThatFiredUnopenedAreReportedAsSkippedInFileOrder) {
  // Now is 12:00 at +02:00, or 10:00 UTC, on 1 May. The week reminder is due at that very second
  // and the day reminder fell due the day before at 12:15 UTC, while the 3-day one is still a
  // second away.
  WritePending(R"({
    "come_back_week": {"title": "t", "subTitle": null, "body": "b", "channelId": "Slingshot",
                       "firetime": "2024-05-01T12:00:00+02:00"},
    "retired_reminder": {"title": "t", "subTitle": null, "body": "b", "channelId": "Slingshot",
                         "firetime": "2024-04-01T08:00:00Z"},
    "come_back_day": {"title": "t", "subTitle": null, "body": "b", "channelId": "Slingshot",
                      "firetime": "2024-04-30T09:15:00.1234567-03:00"},
    "come_back_3_days": {"title": "t", "subTitle": null, "body": "b", "channelId": "Slingshot",
                         "firetime": "2024-05-01T12:00:01+02:00"}})");
  Launch();
  // Due exactly now counts; a reminder the settings no longer have is not reported.
  EXPECT_EQ(Pushes(), (std::vector<std::string>{"skipped/168", "skipped/24"}));
  // The retired reminder is logged as expired along with the two reported ones, which makes three.
  EXPECT_EQ(log.Count("expired"), 3);
  EXPECT_TRUE(log.Contains("NotificationManager notification:retired_reminder expired"));
  EXPECT_FALSE(log.Contains("file not found"));
}

TEST_F(NotificationsTest, AStartFromANotificationReportsItOpenedAndNothingSkipped) {
  WritePending(R"({"come_back_day": {"title": "t", "subTitle": null, "body": "b",
                   "channelId": "Slingshot", "firetime": "2024-04-01T08:00:00+02:00"}})");
  // The backend is told before the launch that reminder 1 opened the app. That id is the 72-hour
  // reminder, hence opened/72, and the overdue day reminder in the file is then not reported as
  // skipped.
  prepare = [](services::RecordingNotifications& b) { b.OpenedWith = 1; };
  Launch();
  EXPECT_EQ(Pushes(), (std::vector<std::string>{"opened/72"}));
  EXPECT_TRUE(log.Contains("NotificationManager notification:1 dilevered"));
  EXPECT_FALSE(log.Contains("expired"));
}

TEST_F(NotificationsTest, AnEmptyOrBrokenPendingFileReportsNothing) {
  struct Case {
    const char* Text;
    int Warnings;
  };
  // An empty file is accepted in silence. A wrong top-level type, a wrong field type and a date
  // that does not exist, 30 February, each give one warning, with the same text as a missing file.
  for (const Case& c : {Case{"", 0}, Case{"[1, 2]", 1}, Case{R"({"x": {"title": 3}})", 1},
                        Case{R"({"x": {"title": "t", "subTitle": null, "body": "b",
                               "channelId": "c", "firetime": "2024-02-30T10:00:00Z"}})",
                             1}}) {
    SCOPED_TRACE(c.Text);
    WritePending(c.Text);
    log.Clear();
    Launch();
    EXPECT_EQ(log.Count("NotificationsManager file not found"), c.Warnings);
    EXPECT_TRUE(Pushes().empty());
    EXPECT_EQ(service->Pending().Size(), 3u) << "the schedule replaces what was read";
    // The service is removed before the next case, so that two of them do not run side by side.
    engine::DestroyImmediate(&service->GetObject());
    runtime.Frame(1.0f / 60);
  }
}

TEST_F(NotificationsTest, FocusLossReschedulesFromThatMomentAndFocusGainCancels) {
  Launch();
  const int cancellations = backend->Cancellations;
  // Ten minutes on: the 24-hour reminder must now be due at 12:10 the next day and not at 12:00.
  bridge::LocalClock::SetNow(
      bridge::LocalDateTime{notificationstest::kNoon.UnixSeconds + 600, 120});
  runtime.SendApplicationFocus(false);
  ASSERT_EQ(backend->ScheduledNotifications().size(), 3u);
  EXPECT_EQ(backend->ScheduledNotifications()[0].Due.UnixSeconds,
            notificationstest::kNoon.UnixSeconds + 600 + std::int64_t{24} * 3600);
  EXPECT_EQ(backend->ScheduledNotifications()[0].Title, services::BuiltInTitle(3))
      << "each scheduling goes on with the next messages";
  runtime.SendApplicationFocus(true);
  EXPECT_TRUE(backend->ScheduledNotifications().empty());
  // One cancellation comes from the focus loss, which clears the old schedule before making a new
  // one, and one from the focus gain.
  EXPECT_EQ(backend->Cancellations, cancellations + 2);
}

TEST_F(NotificationsTest, TwelveSchedulingsOfOneReminderBringTheMessageIndexBackToZero) {
  // With a single reminder, each scheduling uses up exactly one message.
  settings->notifications.resize(1);
  Launch();
  // The launch is the first scheduling and these eleven make twelve. The last takes message 11,
  // and the index goes from 11 back to 0.
  for (int i = 1; i < 12; ++i) runtime.SendApplicationFocus(false);
  EXPECT_EQ(service->ContentIndex(), 0);
  EXPECT_EQ(engine::Prefs::GetInt(NotificationsService::ContentIndexKey), 0);
  EXPECT_EQ(backend->ScheduledNotifications()[0].Title, services::BuiltInTitle(11));
}

TEST_F(NotificationsTest, AStoredIndexBeyondTheMessagesStartsTheRotationAgain) {
  // Stored before the launch, as a bad value from an earlier run would be. It is replaced by 0
  // with one log entry, not used to look up a message.
  engine::Prefs::SetInt(NotificationsService::ContentIndexKey, 40);
  Launch();
  EXPECT_EQ(backend->ScheduledNotifications()[0].Title, services::BuiltInTitle(0));
  EXPECT_EQ(log.Count("notification_content_index_pk"), 1);
}

TEST_F(NotificationsTest, InTestModeRemindersAreDueInMinutesAndReportTheirMinutes) {
  Launch();
  service->RescheduleForTest();
  // Schedules again after the switch to test mode. The clock still stands at noon, so two minutes
  // means 120 s later.
  runtime.SendApplicationFocus(false);
  EXPECT_EQ(backend->ScheduledNotifications()[0].Due.UnixSeconds,
            notificationstest::kNoon.UnixSeconds + std::int64_t{2} * 60);
  backend->Tap(0);
  runtime.Frame(1.0f / 60);
  runtime.Frame(1.0f / 60);
  // The number in the report follows the mode: minutes here, hours in the other tests.
  EXPECT_EQ(Pushes(), (std::vector<std::string>{"opened/2"}));
  EXPECT_TRUE(log.Contains("NOtificationManager recieved: 0 "));
}

TEST_F(NotificationsTest, OtherLocalesReadTheirTableUnderTheKeyOfTheNextNumber) {
  struct Case {
    services::Locale Locale;
    std::string FirstTitle;
  };
  const std::vector<Case> cases = {
      {{"zh", "Chinese (zh)"}, "🥇是时候打破世界纪录了!🥇"},
      {{"de", "German (de)"}, services::BuiltInTitle(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Locale.Name);
    services::Localization::SetSelectedLocale(c.Locale);
    log.Clear();
    Launch();
    EXPECT_EQ(settings->messages[0].title, c.FirstTitle);
    // Messages count from 0 and the table's keys from 1, so message 4 has its text under "body 5".
    EXPECT_EQ(settings->messages[4].body,
              services::Localization::GetLocalizedString("notifications", "body 5", "?"));
    EXPECT_FALSE(log.Contains("Localization:")) << "every key has a text";
    engine::DestroyImmediate(&service->GetObject());
    runtime.Frame(1.0f / 60);
  }
}

TEST_F(NotificationsTest, APendingFileThatCannotBeReplacedKeepsTheOldOne) {
  WritePending("{}");
  // A directory in the place of the temporary file makes the save fail before the real file is
  // touched, so the old content has to survive.
  std::filesystem::create_directory(PendingFile().string() + ".tmp");
  Launch();
  EXPECT_TRUE(log.Contains("NotificationsManager can't save pendings"));
  EXPECT_EQ(PendingText(), "{}");
}

}  // namespace
