#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace notificationstest {

// A session bus of the test's own: a dbus-daemon started for it and stopped with it.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Empty when no daemon could be started.
  const std::string& Address() const { return _address; }

 private:
  pid_t _pid = 0;
  std::string _address;
};

// A desktop notification service on a bus: it shows nothing, keeps what it was asked, and
// can click a notification as the player would.
class NotificationServer {
 public:
  struct Shown {
    std::string App;
    unsigned Replaces = 0;
    std::string Summary;
    std::string Body;
    std::vector<std::string> Actions;
    unsigned Id = 0;
  };

  explicit NotificationServer(const std::string& address);
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  bool Serving() const { return _serving; }
  std::vector<Shown> Notifications() const;
  std::vector<unsigned> Closed() const;
  void Click(unsigned id);
  // Waits until `done` holds; false on timeout.
  bool WaitFor(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  void Serve();
  void Answer(DBusMessage* call);

  DBusConnection* _bus = nullptr;
  std::atomic<bool> _serving{false};
  std::atomic<bool> _stop{false};
  mutable std::mutex _mutex;
  std::vector<Shown> _shown;
  std::vector<unsigned> _closed;
  std::vector<unsigned> _clicks;
  unsigned _next = 0;
  std::thread _thread;
};

}  // namespace notificationstest
