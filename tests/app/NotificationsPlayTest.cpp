/*
 * Checks the reminders across two launches by moving a fake clock and then reading the analytics
 * outbox from disk. The first launch loses focus, which sets the reminders; the second starts
 * eight days later and reports them. Clock and language are overrides outside the host, so they
 * are set before the first boot and cleared at the end.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "bridge/time/LocalClock.h"
#include "services/analytics/AnalyticsOutbox.h"
#include "services/localization/Localization.h"
#include "services/notifications/NotificationsService.h"

namespace {

using playtest::PlayRound;

// Looks only at the root objects of the persistent scene, not at their children. Null until the
// service exists, which is why the waits test the pointer before asking Ready.
services::NotificationsService* Service(engine::Runtime& runtime) {
  for (const auto& root : runtime.Scenes().PersistentScene().Roots())
    if (auto* service = root->GetComponent<services::NotificationsService>()) return service;
  return nullptr;
}

// The shipped reminders: the player leaves the game, stays away for eight days and comes back
// without touching a reminder; all three are reported skipped.
TEST_F(PlayRound, RemindersSetWhenThePlayerLeavesAreSkippedWhenTheyStayAway) {
  const bridge::LocalDateTime leaving{1714557600, 120};
  bridge::LocalClock::SetNow(leaving);
  services::Localization::SetSelectedLocale(services::Locale{"en", "English (en)"});
  Boot();
  ASSERT_TRUE(Until([&] { return Service(host->Runtime()) && Service(host->Runtime())->Ready(); }));
  finger->Queue(engine::InputEventType::Focus, 0, 0);  // Focus lost: the window goes away.
  Frames(2);
  EXPECT_EQ(Service(host->Runtime())->Pending().Size(), 3u);

  // 8 * 86400 is 691200 seconds. No frame is stepped between this and the next Boot, so the first
  // launch never runs a frame at the later time.
  bridge::LocalClock::SetNow(
      bridge::LocalDateTime{leaving.UnixSeconds + std::int64_t{8} * 86400, 120});
  Boot();
  ASSERT_TRUE(Until([&] { return Service(host->Runtime()) && Service(host->Runtime())->Ready(); }));
  // The game is shut down before the outbox is opened, so the test reads what was left on disk.
  host.reset();
  bridge::LocalClock::SetNow(std::nullopt);
  services::Localization::SetSelectedLocale(std::nullopt);

  auto outbox =
      services::AnalyticsOutbox::Open(data.Path() / services::AnalyticsOutbox::FileName, 10000);
  std::vector<std::string> pushes;
  for (const auto& row : outbox->ReadBatch(1000))
    if (row.Name == "push") pushes.push_back(row.Parameters);
  // Other events are filtered out, but the pushes must match exactly: a missing, extra or
  // reordered one fails.
  EXPECT_EQ(pushes, (std::vector<std::string>{R"({"state":"skipped","type":"24"})",
                                              R"({"state":"skipped","type":"72"})",
                                              R"({"state":"skipped","type":"168"})"}));
}

}  // namespace
