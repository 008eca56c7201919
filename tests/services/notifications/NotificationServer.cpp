/*
 * Implements a throwaway D-Bus session bus and a fake desktop notification service for tests. The
 * bus is a dbus-daemon child process whose address is read from its output. The service claims the
 * notifications name and runs one thread that does all further work on the connection: it sends
 * queued clicks, reads calls, records them and answers. Test threads touch just the lists of
 * shown, closed and clicked ids, which the mutex guards.
 */
#include "NotificationServer.h"

#include <dbus/dbus.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace notificationstest {
namespace {

constexpr const char* kName = "org.freedesktop.Notifications";

// The first line the daemon writes, within a few seconds.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  // The five seconds apply to the wait for each byte, not to the whole line. A timeout or the end
  // of the output returns what has been read so far, which is empty if the daemon wrote nothing.
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 5000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void Reply(DBusConnection* bus, DBusMessage* call,
           const std::function<void(DBusMessageIter&)>& fill) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  DBusMessageIter args;
  dbus_message_iter_init_append(reply, &args);
  // With an empty function the reply carries no arguments, which is what CloseNotification needs.
  if (fill) fill(args);
  // Sending just queues the message and takes its own reference, so ours is dropped here and the
  // caller has to flush.
  dbus_connection_send(bus, reply, nullptr);
  dbus_message_unref(reply);
}

void Signal(DBusConnection* bus, const char* member, unsigned id, const char* text,
            unsigned reason) {
  DBusMessage* signal = dbus_message_new_signal("/org/freedesktop/Notifications", kName, member);
  // The two signals differ in their second argument: with a text it is the action's name, without
  // one it is the numeric reason.
  if (text)
    dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &text,
                             DBUS_TYPE_INVALID);
  else
    dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason,
                             DBUS_TYPE_INVALID);
  dbus_connection_send(bus, signal, nullptr);
  dbus_message_unref(signal);
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  int out[2];
  // On failure the process id stays 0 and the address empty, which the destructor and the tests
  // both take as no bus.
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The daemon's standard output becomes the pipe's write end, where it prints its address. With
  // --nofork the spawned process remains the daemon itself, so the stored id is the right one to
  // stop.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                  const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
  const bool started = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The parent has closed its write end by now; otherwise a daemon that exits early would not end
  // the read, and the wait would run into its timeout.
  if (started) _address = ReadLine(out[0]);
  ::close(out[0]);
  // A failed spawn may leave the id undefined, so it is reset for the destructor.
  if (!started) _pid = 0;
}

PrivateSessionBus::~PrivateSessionBus() {
  // The guard matters: kill with a process id of 0 would signal the test's whole process group.
  // Waiting after the signal keeps the child from staying behind as a zombie.
  if (_pid <= 0) return;
  ::kill(_pid, SIGTERM);
  ::waitpid(_pid, nullptr, 0);
}

NotificationServer::NotificationServer(const std::string& address) {
  dbus_threads_init_default();
  DBusError error;
  dbus_error_init(&error);
  // A private connection is not shared with other users of libdbus in this process, and it may be
  // closed in the destructor, which libdbus forbids for shared ones.
  _bus = dbus_connection_open_private(address.c_str(), &error);
  // Registering must come before the name request. The name has to be won outright: if another
  // service owns it, the request is not queued and Serving stays false.
  if (_bus && dbus_bus_register(_bus, &error) &&
      dbus_bus_request_name(_bus, kName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
          DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
    _serving = true;
  dbus_error_free(&error);
  if (_bus) _thread = std::thread([this] { Serve(); });
}

NotificationServer::~NotificationServer() {
  _stop = true;
  // The thread uses the connection, so it must have ended before the connection is closed. It sees
  // the flag after its current pass, whose read waits 20 ms at most.
  if (_thread.joinable()) _thread.join();
  if (_bus) {
    dbus_connection_close(_bus);
    dbus_connection_unref(_bus);
  }
}

std::vector<NotificationServer::Shown> NotificationServer::Notifications() const {
  std::lock_guard lock(_mutex);
  return _shown;
}

std::vector<unsigned> NotificationServer::Closed() const {
  std::lock_guard lock(_mutex);
  return _closed;
}

void NotificationServer::Click(unsigned id) {
  std::lock_guard lock(_mutex);
  // Just queued here; the serving thread sends the signal, so the connection stays with one
  // thread.
  _clicks.push_back(id);
}

bool NotificationServer::WaitFor(const std::function<bool()>& done,
                                 std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the clock, so it is tried at least once. No lock is held here,
  // because conditions call Notifications and Closed, which take the mutex themselves.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void NotificationServer::Serve() {
  while (!_stop) {
    std::vector<unsigned> clicks;
    {
      std::lock_guard lock(_mutex);
      // Taken out under the lock and sent without it, so a test thread does not wait on the bus.
      clicks.swap(_clicks);
    }
    for (unsigned id : clicks) Signal(_bus, "ActionInvoked", id, "default", 0);
    if (!clicks.empty()) dbus_connection_flush(_bus);
    // The wait is limited to 20 ms so that new clicks and the stop flag are noticed soon.
    dbus_connection_read_write(_bus, 20);
    // One read may bring in several messages, so the queue is emptied before the next wait.
    // Popping passes ownership, hence the unref for ignored messages too.
    while (DBusMessage* message = dbus_connection_pop_message(_bus)) {
      if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL &&
          dbus_message_has_interface(message, kName))
        Answer(message);
      dbus_message_unref(message);
    }
  }
}

void NotificationServer::Answer(DBusMessage* call) {
  const std::string member = dbus_message_get_member(call);
  DBusMessageIter args;
  dbus_message_iter_init(call, &args);
  if (member == "Notify") {
    Shown shown;
    const char* text = nullptr;
    dbus_message_iter_get_basic(&args, &text);
    shown.App = text;
    dbus_message_iter_next(&args);
    dbus_message_iter_get_basic(&args, &shown.Replaces);
    dbus_message_iter_next(&args);
    dbus_message_iter_next(&args);  // The icon.
    dbus_message_iter_get_basic(&args, &text);
    shown.Summary = text;
    dbus_message_iter_next(&args);
    dbus_message_iter_get_basic(&args, &text);
    shown.Body = text;
    dbus_message_iter_next(&args);
    DBusMessageIter actions;
    dbus_message_iter_recurse(&args, &actions);
    // The type at the end of the array is not a string, which ends the loop; an empty array adds
    // nothing.
    while (dbus_message_iter_get_arg_type(&actions) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&actions, &text);
      shown.Actions.push_back(text);
      dbus_message_iter_next(&actions);
    }
    {
      std::lock_guard lock(_mutex);
      // A replacement keeps its id, others get the next number from 1 up, as 0 means that nothing
      // is replaced. The first notification gets 1, a repost replacing 1 gets 1 again, and the
      // next new one gets 2.
      shown.Id = shown.Replaces != 0 ? shown.Replaces : ++_next;
      _shown.push_back(shown);
    }
    Reply(_bus, call, [&](DBusMessageIter& out) {
      dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &shown.Id);
    });
  } else if (member == "CloseNotification") {
    unsigned id = 0;
    dbus_message_iter_get_basic(&args, &id);
    {
      std::lock_guard lock(_mutex);
      _closed.push_back(id);
    }
    if (!dbus_message_get_no_reply(call)) Reply(_bus, call, {});
    // Reason 3 is the notification specification's code for a notification closed by this call.
    Signal(_bus, "NotificationClosed", id, nullptr, 3);
  } else if (member == "GetCapabilities") {
    Reply(_bus, call, [](DBusMessageIter& out) {
      DBusMessageIter list;
      dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "s", &list);
      for (const char* capability : {"actions", "body"})
        dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &capability);
      dbus_message_iter_close_container(&out, &list);
    });
  }
  // Replies and signals were just queued; flushing sends them now and not at some later read.
  dbus_connection_flush(_bus);
}

}  // namespace notificationstest
