#pragma once

#include <string>

#include "services/localization/Localization.h"
#include "services/notifications/NotificationsSettings.h"

namespace services {

// The reminders' built-in English texts: twelve title and body pairs.
constexpr int kBuiltInMessages = 12;
const char* BuiltInTitle(int k);
const char* BuiltInBody(int k);

// Fills every message's title and body for `locale`: the built-in English pair k when the
// locale's name contains "English (en)", else the "notifications" table's "title k+1" and
// "body k+1".
void PrepareMessages(NotificationsSettings& settings, const Locale& locale);

}  // namespace services
