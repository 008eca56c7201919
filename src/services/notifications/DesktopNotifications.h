#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/notifications/LocalNotifications.h"

struct DBusConnection;
namespace engine {
class Runtime;
}

namespace services {

// Reminders on the desktop: the freedesktop notification service on the session D-Bus posts
// each one when it falls due, while the game runs in the background or minimised; clicking
// one raises the game and counts as receiving it. The bus is served by a thread of its own,
// so the frame never waits on it. Without a session bus it logs once and does nothing.
class DesktopNotifications final : public LocalNotifications {
 public:
  // `busAddress` empty: the session bus of the environment.
  explicit DesktopNotifications(std::string busAddress = {});
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Hands clicks that arrived on the bus to the game; the game's frame calls it.
  void Poll();
  // Notifications the bus has shown so far.
  int Posted() const;

 protected:
  bool RegisterChannel() override;
  void Post(const Scheduled& notification) override;
  void CancelAll() override;
  std::optional<int> OpenedBy() override { return std::nullopt; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Due {
    Scheduled Notification;
    Clock::time_point At;
  };

  void Run();
  bool Connect();
  void PostNow(const Scheduled& notification);
  void CloseAll();
  void ReadSignals(int timeoutMs);

  std::string _address;
  engine::Runtime* _runtime = nullptr;
  int _hook = 0;
  mutable std::mutex _mutex;
  std::vector<Due> _due;
  bool _cancel = false;
  bool _stop = false;
  std::deque<int> _clicked;
  int _posted = 0;
  // Worker only: the bus, and our notification id to the one the server gave it.
  DBusConnection* _bus = nullptr;
  std::map<int, unsigned> _serverIds;
  std::thread _thread;
};

}  // namespace services
