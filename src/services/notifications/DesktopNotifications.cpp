/*
 * Posts due reminders over D-Bus from a worker thread and brings clicks on them back to the game's
 * thread. Post and CancelAll leave their requests in mutex-guarded fields; Run picks these up on
 * its next pass, talks to the bus without holding the mutex, and queues clicks that Poll later
 * hands to Received. The bus connection and the map from our ids to the server's belong to the
 * worker while it runs, so they need no lock.
 */
#include "services/notifications/DesktopNotifications.h"

#include <SDL.h>
#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace services {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// Bounds how long the worker waits for bus traffic before it looks again for a stop, a cancel or a
// reminder that has come due.
constexpr int kPollMs = 50;
constexpr int kCallTimeoutMs = 2000;

// The session bus of the environment, never one started on the fly.
std::string SessionBusAddress() {
  // A variable that is set but empty counts as unset.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing. With
    // XDG_RUNTIME_DIR at /run/user/1000 the result is "unix:path=/run/user/1000/bus".
    if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
  }
  return {};
}

// The text is copied before the error is freed, because the message belongs to the error. The
// error must have been initialised, though it need not be set.
std::string ErrorText(DBusError& error) {
  std::string text = dbus_error_is_set(&error) ? error.message : "unknown error";
  dbus_error_free(&error);
  return text;
}

// Builds the call without sending it; the caller owns the message and must unref it. The arguments
// are positional, so their order and types have to follow the Notify signature. A `replaces` of 0
// asks for a new notification.
DBusMessage* NotifyCall(const LocalNotifications::Scheduled& n, unsigned replaces) {
  DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  const char* app = LocalNotifications::ProductName;
  const char* icon = "applications-games";
  const char* summary = n.Title.c_str();
  const char* body = n.Body.c_str();
  // -1 leaves the display time to the notification server.
  const dbus_int32_t expire = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  // The default action is the click on the notification itself.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
  // Actions are a flat list of pairs, the key first and its label second.
  for (const char* text : {"default", "Play"})
    dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &text);
  dbus_message_iter_close_container(&args, &actions);
  // The hints stay empty, but the array still has to be present for the signature to match.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  dbus_message_iter_close_container(&args, &hints);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
  return call;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string busAddress)
    : _address(busAddress.empty() ? SessionBusAddress() : std::move(busAddress)) {
  dbus_threads_init_default();
  // Started in the constructor's body, when the members that Run uses are already initialised.
  _thread = std::thread([this] { Run(); });
  // The hook makes Poll run in the frame's input phase. Without a current runtime there is no
  // hook, and clicks stay queued until something else calls Poll.
  if ((_runtime = engine::Runtime::Current()))
    _hook = _runtime->AddHook(engine::Runtime::Phase::PollInput, [this] { Poll(); });
}

DesktopNotifications::~DesktopNotifications() {
  {
    // The lock is released before the join; held across it, the worker could never take the mutex
    // to see `_stop`.
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _thread.join();
  // The hook is removed only while the runtime it was added to is still the current one, so a
  // stale pointer is not followed.
  if (_runtime && engine::Runtime::Current() == _runtime) _runtime->RemoveHook(_hook);
}

int DesktopNotifications::Posted() const {
  std::lock_guard lock(_mutex);
  return _posted;
}

// The desktop has no channels to turn off; a missing bus is the worker's one log line.
bool DesktopNotifications::RegisterChannel() {
  return true;
}

// Turns the wall-clock due time into a steady-clock one, so later changes to the system clock
// don't move it. A reminder due in 3600 seconds is posted that long after this call; one already
// past gets a negative wait and goes out on the worker's next pass.
void DesktopNotifications::Post(const Scheduled& notification) {
  const std::int64_t wait = notification.Due.UnixSeconds - bridge::LocalClock::Now().UnixSeconds;
  std::lock_guard lock(_mutex);
  std::erase_if(_due, [&](const Due& d) { return d.Notification.Id == notification.Id; });
  _due.push_back({notification, Clock::now() + std::chrono::seconds(wait)});
}

// Waiting reminders are dropped at once, while those already shown are left to the worker, which
// alone knows their server ids. A reminder the worker has just taken out for posting is closed on
// its following pass.
void DesktopNotifications::CancelAll() {
  std::lock_guard lock(_mutex);
  _due.clear();
  _cancel = true;
}

void DesktopNotifications::Poll() {
  std::deque<int> clicked;
  {
    std::lock_guard lock(_mutex);
    // Swapping the queue out lets the handlers run without the mutex; a handler that schedules or
    // cancels would otherwise lock it a second time and deadlock.
    clicked.swap(_clicked);
  }
  for (int id : clicked) {
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
      SDL_RestoreWindow(window);
      SDL_RaiseWindow(window);
    }
    Received(id);
  }
}

bool DesktopNotifications::Connect() {
  DBusError error;
  dbus_error_init(&error);
  if (!_address.empty()) {
    // A private connection is not shared with other users of libdbus in the process, so this class
    // has to register, close and unref it itself.
    _bus = dbus_connection_open_private(_address.c_str(), &error);
    if (_bus && !dbus_bus_register(_bus, &error)) {
      dbus_connection_close(_bus);
      dbus_connection_unref(_bus);
      _bus = nullptr;
    }
  }
  if (!_bus) {
    const std::string why = _address.empty() ? "none in the environment" : ErrorText(error);
    engine::Log::Warning("Desktop notifications: no session bus (" + why +
                         "); reminders are not shown");
    return false;
  }
  // Losing the bus must not end the game, which is what libdbus does when this setting is on.
  dbus_connection_set_exit_on_disconnect(_bus, false);
  const std::string match = std::string("type='signal',interface='") + kInterface + "'";
  // With a null error the call doesn't wait for the bus to answer.
  dbus_bus_add_match(_bus, match.c_str(), nullptr);
  return true;
}

// The worker's whole life. If connecting fails the thread ends, and later posts merely collect in
// `_due`.
void DesktopNotifications::Run() {
  if (!Connect()) return;
  for (;;) {
    std::vector<Scheduled> ready;
    bool cancel = false;
    {
      std::lock_guard lock(_mutex);
      if (_stop) break;
      cancel = std::exchange(_cancel, false);
      // One reading of the clock serves both loops; with a second one, a reminder falling due in
      // between would be erased without being posted.
      const Clock::time_point now = Clock::now();
      for (const Due& d : _due)
        if (d.At <= now) ready.push_back(d.Notification);
      std::erase_if(_due, [&](const Due& d) { return d.At <= now; });
    }
    // Cancelling comes before posting, so reminders scheduled after a CancelAll are not closed by
    // it.
    if (cancel) CloseAll();
    for (const Scheduled& n : ready) PostNow(n);
    ReadSignals(kPollMs);
  }
  dbus_connection_close(_bus);
  dbus_connection_unref(_bus);
}

void DesktopNotifications::PostNow(const Scheduled& n) {
  auto known = _serverIds.find(n.Id);
  // If the server still shows this reminder, its id is passed along so that the new one takes its
  // place.
  DBusMessage* call = NotifyCall(n, known == _serverIds.end() ? 0 : known->second);
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(_bus, call, kCallTimeoutMs, &error);
  dbus_message_unref(call);
  dbus_uint32_t serverId = 0;
  // Either a missing reply or one of the wrong type fills `error`, which the warning then prints
  // and frees.
  if (!reply ||
      !dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
    engine::Log::Warning("Desktop notifications: reminder " + n.Intent + " not shown (" +
                         ErrorText(error) + ")");
  } else {
    _serverIds[n.Id] = serverId;
    // The lock is for `_posted`, which Posted reads from other threads.
    std::lock_guard lock(_mutex);
    ++_posted;
  }
  if (reply) dbus_message_unref(reply);
}

void DesktopNotifications::CloseAll() {
  for (const auto& [ours, serverId] : _serverIds) {
    DBusMessage* call =
        dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
    dbus_message_append_args(call, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(call, true);
    dbus_connection_send(_bus, call, nullptr);
    dbus_message_unref(call);
  }
  // The close calls expect no reply, so the flush is what pushes them out before the ids are
  // forgotten.
  dbus_connection_flush(_bus);
  _serverIds.clear();
}

void DesktopNotifications::ReadSignals(int timeoutMs) {
  if (!dbus_connection_read_write(_bus, timeoutMs)) return;
  while (DBusMessage* message = dbus_connection_pop_message(_bus)) {
    dbus_uint32_t serverId = 0;
    if (dbus_message_is_signal(message, kInterface, "ActionInvoked") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
      // The signals may concern other programs' notifications too; an id that is not in the map is
      // ignored. The action's key is not read, so any action on ours counts as a click.
      for (const auto& [ours, theirs] : _serverIds)
        if (theirs == serverId) {
          std::lock_guard lock(_mutex);
          _clicked.push_back(ours);
        }
    } else if (dbus_message_is_signal(message, kInterface, "NotificationClosed") &&
               dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &serverId,
                                     DBUS_TYPE_INVALID)) {
      // Once forgotten, the id is no longer closed by CloseAll, and the next posting of that
      // reminder asks for a new notification.
      std::erase_if(_serverIds, [&](const auto& entry) { return entry.second == serverId; });
    }
    dbus_message_unref(message);
  }
}

}  // namespace services
