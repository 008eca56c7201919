/*
 * Computes when a reminder is due, keeps the list of scheduled ones, and passes posting and
 * cancelling on to the backend's virtual methods. Initialize asks the backend for its channel and
 * for the notification that opened the app; in the other direction, a backend calls Received to
 * raise the event to subscribers.
 */
#include "services/notifications/LocalNotifications.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"

namespace services {
namespace {

// Sunday comes first because weekday::c_encoding() counts from 0 at Sunday.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The full date and short time: "Wednesday, 01 May 2024 12:30".
std::string FullDateShortTime(const bridge::LocalDateTime& time) {
  using namespace std::chrono;
  // The offset is added before the calendar split, so the UTC arithmetic below yields local
  // fields: 10:30 UTC with an offset of 120 minutes prints as 12:30.
  const sys_seconds local{seconds(time.UnixSeconds + std::int64_t{time.OffsetMinutes} * 60)};
  const sys_days day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss clock{local - day};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d",
                kWeekdays[weekday(day).c_encoding()], static_cast<unsigned>(ymd.day()),
                kMonths[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
  return text;
}

}  // namespace

engine::Routine LocalNotifications::Initialize() {
  // A disabled channel is only logged; initialisation and later scheduling go on.
  if (!RegisterChannel()) engine::Log::Info("NotificationsManager notification disabled");
  _lastOpened = OpenedBy();
  co_await engine::NextFrame{};
}

void LocalNotifications::CancelAllNotifications() {
  _scheduled.clear();
  CancelAll();
}

bridge::LocalDateTime LocalNotifications::Schedule(const NotificationInfo& info,
                                                   const NotificationContent& content) {
  // Widened before multiplying, so a large setting can't overflow an int. An afterHours of 24
  // gives 86400 seconds; in test mode an afterMinutes of 24 gives 1440.
  const std::int64_t delay =
      _testMode ? std::int64_t{info.afterMinutes} * 60 : std::int64_t{info.afterHours} * 3600;
  const bridge::LocalDateTime due = bridge::LocalClock::Later(bridge::LocalClock::Now(), delay);
  // The reminder's Index becomes the numeric id used for replacing and for clicks, while its text
  // id travels as the Intent.
  Scheduled notification{info.Index, content.title, content.body, info.id, due};
  bool replaced = false;
  // An entry with the same id is overwritten in place, which keeps one entry per id and the list's
  // order.
  for (Scheduled& s : _scheduled)
    if (s.Id == notification.Id) {
      s = notification;
      replaced = true;
    }
  if (!replaced) _scheduled.push_back(notification);
  Post(notification);
  engine::Log::Info("NotificationManager set notification :" + info.id + " to " +
                    FullDateShortTime(due));
  return due;
}

void LocalNotifications::Received(int id) {
  engine::Log::Info("NOtificationManager recieved: " + std::to_string(id) + " ");
  OnNotificationRecieved.Invoke(std::to_string(id));
}

}  // namespace services
