#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace services {

// One reminder: due `afterHours` after the app goes to the background (`afterMinutes` in test
// mode). `Index` is its position in the list and the posted notification's numeric id.
struct NotificationInfo {
  std::string id;
  std::string ChannelId;
  std::int32_t afterHours = 0;
  std::int32_t afterMinutes = 0;
  std::int32_t Index = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("id", &NotificationInfo::id);
    d.Field("ChannelId", &NotificationInfo::ChannelId);
    d.Field("afterHours", &NotificationInfo::afterHours);
    d.Field("afterMinutes", &NotificationInfo::afterMinutes);
    d.Field("Index", &NotificationInfo::Index);
  }
};

// A reminder's texts; title and body are replaced at initialisation, subTitle is unused.
struct NotificationContent {
  std::string title;
  std::string body;
  std::string subTitle;

  template <class D>
  static void Describe(D& d) {
    d.Field("title", &NotificationContent::title);
    d.Field("body", &NotificationContent::body);
    d.Field("subTitle", &NotificationContent::subTitle);
  }
};

// The reminders and the messages they rotate through.
class NotificationsSettings : public engine::Asset {
 public:
  std::vector<NotificationInfo> notifications;
  std::vector<NotificationContent> messages;

  template <class D>
  static void Describe(D& d) {
    d.Field("notifications", &NotificationsSettings::notifications);
    d.Field("messages", &NotificationsSettings::messages);
  }
};

}  // namespace services
