#pragma once

#include <optional>
#include <string>

#include "bridge/time/LocalClock.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "services/notifications/NotificationsSettings.h"

namespace services {

// The device's local notifications: the channel, posting, cancelling and the notification
// that brought the player back.
class IPushNotifications {
 public:
  virtual ~IPushNotifications() = default;

  // Raised with the notification's numeric id, as text, when one is received while the game
  // runs.
  engine::Event<std::string> OnNotificationRecieved;
  // Delays are taken in minutes instead of hours.
  virtual bool TestMode() const = 0;
  virtual void SetTestMode(bool testMode) = 0;
  // The numeric id of the notification that opened the app, if one did.
  virtual std::optional<int> LastOpenedNotificationID() const = 0;
  // Registers the channel and finds the notification that opened the app.
  virtual engine::Routine Initialize() = 0;
  virtual void CancelAllNotifications() = 0;
  // Posts one notification for later and returns when it is due.
  virtual bridge::LocalDateTime Schedule(const NotificationInfo& info,
                                         const NotificationContent& content) = 0;
};

}  // namespace services
