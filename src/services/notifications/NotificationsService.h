#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "services/notifications/IPushNotifications.h"
#include "services/notifications/NotificationsSettings.h"
#include "services/notifications/PendingNotificationData.h"

namespace services {

// The come-back reminders: scheduled whenever the game loses focus, cancelled whenever it
// gains it, their texts rotating through the settings' messages. What is scheduled is kept in
// "pending_notifications.json", so the next start reports the reminders that fired unopened
// as skipped, and the one that brought the player back as opened ("push" events). Lives for
// the whole run.
class NotificationsService final : public engine::Behaviour {
 public:
  static constexpr const char* ContentIndexKey = "notification_content_index_pk";
  static constexpr const char* PendingFileName = "pending_notifications.json";

  template <class D>
  static void Describe(D& d) {
    d.Field("_config", &NotificationsService::_config);
  }

  // Replaces the backend the service made when it was created; call before its first frame.
  void SetBackend(std::unique_ptr<IPushNotifications> backend);
  void SetConfig(std::shared_ptr<NotificationsSettings> config) { _config = std::move(config); }
  // The debug menu's test notifications: the next scheduling takes minutes for hours.
  void RescheduleForTest();

  IPushNotifications& Backend() const { return *_notifications; }
  const PendingNotifications& Pending() const { return _pendingNotification; }
  int ContentIndex() const { return _notificationContentIndex; }
  // The initialisation routine has finished.
  bool Ready() const { return _ready; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Routine Initialization();
  engine::Routine Opened(std::string id);
  engine::Routine Skipped(std::string id);
  void LoadPending();
  void SavePending();
  void ScheduleFromConfig();
  const NotificationContent* TakeNextMessage();
  void ReportPush(const char* state, const NotificationInfo& info);
  std::filesystem::path PendingFile() const;

  std::shared_ptr<NotificationsSettings> _config;
  bool _initialized = false;
  bool _ready = false;
  int _notificationContentIndex = 0;
  std::unique_ptr<IPushNotifications> _notifications;
  PendingNotifications _pendingNotification;
  int _received = 0;
};

}  // namespace services
