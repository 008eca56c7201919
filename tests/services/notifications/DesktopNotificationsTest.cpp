/*
 * Tests DesktopNotifications against a real D-Bus session bus, started for the test, with a
 * stand-alone notification service on it that records what it is sent. Schedule leads to a Notify
 * call on the bus once the reminder is due; a click travels back as a signal and reaches
 * subscribers by way of Poll. The bus must exist before the server and the server before the
 * client, and they are destroyed in the reverse order. The second test covers a session with no
 * bus to be found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "NotificationServer.h"
#include "bridge/time/LocalClock.h"
#include "engine/core/Log.h"
#include "services/notifications/DesktopNotifications.h"

namespace {

using namespace std::chrono_literals;
using notificationstest::NotificationServer;
using notificationstest::PrivateSessionBus;

// Zero hours makes a reminder due at once. The index is the number a click reports back, as text.
services::NotificationInfo Reminder(const char* id, int index, int hours) {
  return {id, "Slingshot", hours, 0, index};
}

TEST(DesktopNotificationsTest, AReminderShowsWhenDueAndAClickOnItIsReceived) {
  PrivateSessionBus bus;
  if (bus.Address().empty()) GTEST_SKIP() << "no dbus-daemon to run a session bus";
  NotificationServer server(bus.Address());
  ASSERT_TRUE(server.Serving());
  services::DesktopNotifications desktop(bus.Address());
  std::vector<std::string> received;
  desktop.OnNotificationRecieved.Subscribe([&](const std::string& id) { received.push_back(id); });

  desktop.Schedule(Reminder("now", 2, 0), {"Need a distraction?", "A couple of levels", ""});
  desktop.Schedule(Reminder("later", 1, 1), {"Later", "Not yet", ""});
  ASSERT_TRUE(server.WaitFor([&] { return server.Notifications().size() == 1; }));
  // Leaves time for a second notification to arrive wrongly; without the pause, the count of one
  // would prove little.
  std::this_thread::sleep_for(200ms);
  const auto shown = server.Notifications();
  ASSERT_EQ(shown.size(), 1u) << "a reminder due in an hour is not shown yet";
  EXPECT_EQ(shown[0].App, "Slingshot");
  EXPECT_EQ(shown[0].Summary, "Need a distraction?");
  EXPECT_EQ(shown[0].Body, "A couple of levels");
  EXPECT_EQ(shown[0].Replaces, 0u);
  EXPECT_EQ(shown[0].Actions.front(), "default");

  server.Click(shown[0].Id);
  ASSERT_TRUE(server.WaitFor([&] {
    // Polled on each try, since the signal may reach the client some time after Click returns.
    desktop.Poll();
    return !received.empty();
  }));
  EXPECT_EQ(received, (std::vector<std::string>{"2"})) << "the reminder's numeric id";

  // Posting the same id again replaces the notification on the desktop.
  desktop.Schedule(Reminder("now", 2, 0), {"Again", "Replaced", ""});
  ASSERT_TRUE(server.WaitFor([&] { return server.Notifications().size() == 2; }));
  EXPECT_EQ(server.Notifications()[1].Replaces, shown[0].Id);

  desktop.CancelAllNotifications();
  ASSERT_TRUE(server.WaitFor([&] { return !server.Closed().empty(); }));
  // One id, though two notifications were posted: the second replaced the first and took over its
  // id.
  EXPECT_EQ(server.Closed(), (std::vector<unsigned>{shown[0].Id}));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(desktop.Posted(), 2) << "a cancelled reminder never shows";
}

TEST(DesktopNotificationsTest, WithoutASessionBusItSaysSoOnceAndShowsNothing) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied now, because the pointer from getenv may not outlive the change to the environment.
  // Afterwards the pointer serves just to tell whether the variable was set.
  const std::string address = saved ? saved : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeDir = runtime ? runtime : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::unsetenv("XDG_RUNTIME_DIR");
  engine::LogCapture log;
  {
    services::DesktopNotifications desktop;
    desktop.Schedule(Reminder("now", 0, 0), {"t", "b", ""});
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(desktop.Posted(), 0);
  }
  if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (runtime) ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
  EXPECT_EQ(log.Count("no session bus"), 1);
  EXPECT_EQ(log.Count("Desktop notifications"), 1);
}

}  // namespace
