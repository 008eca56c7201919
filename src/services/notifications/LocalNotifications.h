#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/notifications/IPushNotifications.h"

namespace services {

// What both backends share: the test mode, the due time of a reminder, the log line of each
// posting and the list of what is scheduled. Backends add the posting itself.
class LocalNotifications : public IPushNotifications {
 public:
  static constexpr const char* ProductName = "Slingshot";

  struct Scheduled {
    int Id = 0;  // The explicit notification id; posting it again replaces the earlier one.
    std::string Title;
    std::string Body;
    std::string Intent;  // The reminder's id.
    bridge::LocalDateTime Due;
  };

  bool TestMode() const override { return _testMode; }
  void SetTestMode(bool testMode) override { _testMode = testMode; }
  std::optional<int> LastOpenedNotificationID() const override { return _lastOpened; }
  engine::Routine Initialize() override;
  void CancelAllNotifications() override;
  bridge::LocalDateTime Schedule(const NotificationInfo& info,
                                 const NotificationContent& content) override;

  const std::vector<Scheduled>& ScheduledNotifications() const { return _scheduled; }

 protected:
  // Registers the channel; false when the user has turned it off.
  virtual bool RegisterChannel() = 0;
  virtual void Post(const Scheduled& notification) = 0;
  virtual void CancelAll() = 0;
  // The notification the player came back through, if any.
  virtual std::optional<int> OpenedBy() = 0;
  // A notification the player acted on while the game ran: logged and raised.
  void Received(int id);

 private:
  bool _testMode = false;
  std::optional<int> _lastOpened;
  std::vector<Scheduled> _scheduled;
};

// The backend of tests and headless runs: it posts nowhere and keeps what it was asked.
class RecordingNotifications final : public LocalNotifications {
 public:
  bool ChannelEnabled = true;
  std::optional<int> OpenedWith;
  int Cancellations = 0;

  // The player acts on the notification with this id.
  void Tap(int id) { Received(id); }

 protected:
  bool RegisterChannel() override { return ChannelEnabled; }
  void Post(const Scheduled&) override {}
  void CancelAll() override { ++Cancellations; }
  std::optional<int> OpenedBy() override { return OpenedWith; }
};

}  // namespace services
