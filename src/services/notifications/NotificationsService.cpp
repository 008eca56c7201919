/*
 * Schedules the configured reminders when the game loses focus and cancels them when it returns,
 * and reports what became of those from the previous run. Awake picks the backend, OnEnable
 * subscribes to it, and Start runs the initialisation routine, which must finish before focus
 * changes have an effect. ScheduleFromConfig rebuilds the pending list and its file, so the old
 * list has to be loaded and reported first.
 */
#include "services/notifications/NotificationsService.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/RenderBackend.h"
#include "services/analytics/MetricsService.h"
#include "services/localization/Localization.h"
#include "services/notifications/DesktopNotifications.h"
#include "services/notifications/LocalNotifications.h"
#include "services/notifications/NotificationMessages.h"

namespace services {
namespace {

constexpr const char* kOwner = "NotificationsService";

// A window run posts to the desktop; headless runs (tests, bots) post nowhere.
std::unique_ptr<IPushNotifications> MakeBackend() {
  // Without a render backend the run counts as headless.
  auto* render = engine::Runtime::Get().Find<engine::RenderBackend>();
  if (render && !render->Device().Headless()) return std::make_unique<DesktopNotifications>();
  return std::make_unique<RecordingNotifications>();
}

// The whole text must be a number that fits an int; "", "12a" and an overflowing value give
// nothing.
std::optional<int> NumericId(const std::string& text) {
  int id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace

void NotificationsService::SetBackend(std::unique_ptr<IPushNotifications> backend) {
  const bool subscribed = _received != 0;
  // The token belongs to the old backend, so unsubscribing has to come before that backend is
  // destroyed; the new one is subscribed to only if the old one was.
  if (subscribed) OnDisable();
  _notifications = std::move(backend);
  if (subscribed) OnEnable();
}

void NotificationsService::Awake() {
  const int messages = _config ? static_cast<int>(_config->messages.size()) : 0;
  // An index left by a longer message list starts the rotation again.
  _notificationContentIndex =
      engine::Prefs::Store().Read(kOwner, ContentIndexKey, 0, {0, messages > 0 ? messages - 1 : 0});
  engine::DontDestroyOnLoad(&GetObject());
  // A backend set earlier is kept. One must exist by the end of Awake, since OnEnable does not
  // subscribe without it.
  if (!_notifications) _notifications = MakeBackend();
}

void NotificationsService::OnEnable() {
  // A token of 0 means not subscribed, so repeated calls don't subscribe twice.
  if (_received != 0 || !_notifications) return;
  _received = _notifications->OnNotificationRecieved.Subscribe(
      [this](const std::string& id) { StartRoutine(Opened(id)); });
}

void NotificationsService::OnDisable() {
  if (_received == 0) return;
  _notifications->OnNotificationRecieved.Unsubscribe(_received);
  _received = 0;
}

void NotificationsService::Start() {
  StartRoutine(Initialization());
}

void NotificationsService::RescheduleForTest() {
  _notifications->SetTestMode(true);
}

void NotificationsService::OnApplicationFocus(bool focused) {
  // Until initialisation is over, a focus change must not reschedule, as that would clear the
  // loaded list before its expired reminders are reported.
  if (!_ready) return;
  if (focused)
    _notifications->CancelAllNotifications();
  else
    ScheduleFromConfig();
}

engine::Routine NotificationsService::Initialization() {
  if (_initialized) co_return;
  _initialized = true;
  LoadPending();
  co_await _notifications->Initialize();
  // When a reminder opened the app, that one is reported and the expired ones are not.
  if (std::optional<int> opened = _notifications->LastOpenedNotificationID()) {
    co_await Opened(std::to_string(*opened));
  } else {
    const std::int64_t now = bridge::LocalClock::Now().UnixSeconds;
    // The ids are gathered first because each Skipped waits a frame, and iterating the list across
    // frames would break if it changed.
    std::vector<std::string> expired;
    for (const auto& [id, data] : _pendingNotification)
      if (data.firetime.UnixSeconds <= now) expired.push_back(id);
    for (const std::string& id : expired) co_await Skipped(id);
  }
  // Texts have to be filled in before scheduling, which copies them into the notifications.
  if (_config) PrepareMessages(*_config, Localization::SelectedLocale());
  engine::Log::Info("NotificationManager initialized");
  ScheduleFromConfig();
  _ready = true;
}

// Reads the id as a position in the configured list, so a reminder's Index must equal its position
// for the right one to be reported. Other ids are only logged. The string is taken by value
// because the routine outlives the caller's argument.
engine::Routine NotificationsService::Opened(std::string id) {
  co_await engine::NextFrame{};
  const std::optional<int> position = NumericId(id);
  if (_config && position && *position >= 0 &&
      *position < static_cast<int>(_config->notifications.size()))
    ReportPush("opened", _config->notifications[static_cast<std::size_t>(*position)]);
  engine::Log::Info("NotificationManager notification:" + id + " dilevered");
}

// Here the id is the reminder's text id, the key of the pending list, so it is searched for by
// name; the first match is reported.
engine::Routine NotificationsService::Skipped(std::string id) {
  co_await engine::NextFrame{};
  if (_config)
    for (const NotificationInfo& info : _config->notifications)
      if (info.id == id) {
        ReportPush("skipped", info);
        break;
      }
  engine::Log::Info("NotificationManager notification:" + id + " expired");
}

// The event's type is the configured delay as text: 24 hours gives "24", and in test mode the
// minutes are used. Without a project container or a metrics service nothing is reported.
void NotificationsService::ReportPush(const char* state, const NotificationInfo& info) {
  std::shared_ptr<MetricsService> metrics;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(metrics);
  if (!metrics) return;
  const int type = _notifications->TestMode() ? info.afterMinutes : info.afterHours;
  metrics->ReportEvent("push", {{"state", std::string(state)}, {"type", std::to_string(type)}});
}

std::filesystem::path NotificationsService::PendingFile() const {
  return engine::Paths::DataDir() / PendingFileName;
}

void NotificationsService::LoadPending() {
  const std::filesystem::path file = PendingFile();
  std::ifstream in(file, std::ios::binary);
  // With no file, an empty one or one that doesn't parse, the list stays as it was and start-up
  // carries on.
  if (!in) {
    engine::Log::Warning("NotificationsManager file not found");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (text.str().empty()) return;
  std::string error;
  if (auto pending = ReadPendingJson(text.str(), error))
    _pendingNotification = std::move(*pending);
  else
    engine::Log::Warning("NotificationsManager file not found: " + file.string() + " is not a " +
                         "pending list (" + error + ")");
}

void NotificationsService::SavePending() {
  if (!ReplaceFileAtomically(PendingFile(), WritePendingJson(_pendingNotification)))
    engine::Log::Warning("NotificationsManager can't save pendings");
}

// Returns a pointer into the config, valid until its messages change, and stores the next index at
// once so the rotation continues in the next run. With 12 messages and index 11 it returns the
// last one and stores (11 + 1) % 12 = 0.
const NotificationContent* NotificationsService::TakeNextMessage() {
  if (!_config || _config->messages.empty()) return nullptr;
  const auto count = static_cast<int>(_config->messages.size());
  // The config can be replaced after Awake has checked the index, so it is checked again here.
  if (_notificationContentIndex >= count) _notificationContentIndex = 0;
  const NotificationContent* message =
      &_config->messages[static_cast<std::size_t>(_notificationContentIndex)];
  _notificationContentIndex = (_notificationContentIndex + 1) % count;
  engine::Prefs::SetInt(ContentIndexKey, _notificationContentIndex);
  engine::Prefs::Save();
  return message;
}

// Clears and cancels first, so the list and the backend hold just this round's reminders. Each
// reminder uses up one message: five of them move the rotation on by five.
void NotificationsService::ScheduleFromConfig() {
  _pendingNotification.Clear();
  _notifications->CancelAllNotifications();
  if (_config)
    for (const NotificationInfo& info : _config->notifications) {
      const NotificationContent* message = TakeNextMessage();
      // Declared outside the conditional so that `content` can refer to it; with no messages,
      // reminders are still scheduled, with empty texts.
      const NotificationContent empty;
      const NotificationContent& content = message ? *message : empty;
      const bridge::LocalDateTime due = _notifications->Schedule(info, content);
      _pendingNotification.Set(info.id, {content.title, "", content.body, info.ChannelId, due});
    }
  // Saved even without a config, which leaves an empty list in place of the old one.
  SavePending();
}

}  // namespace services
