#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// Whether the device reports any network it could reach the internet through.
class IReachability {
 public:
  virtual ~IReachability() = default;
  virtual bool Reachable() const = 0;
};

// Where addresses are opened: the system browser, a log, a test's record.
class IBrowser {
 public:
  virtual ~IBrowser() = default;
  virtual void Open(const std::string& url) = 0;
};

// The runtime's view of the outside network: reachability and the system browser.
class NetworkModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Network;
  NetworkModule(std::unique_ptr<IReachability> reachability, std::unique_ptr<IBrowser> browser);
  IReachability& Reachability() { return *_reachability; }
  IBrowser& Browser() { return *_browser; }

 private:
  std::unique_ptr<IReachability> _reachability;
  std::unique_ptr<IBrowser> _browser;
};

// The game's network facts and browser, on the current runtime's NetworkModule. Main thread.
class Network {
 public:
  static bool Reachable() { return Runtime::Current<NetworkModule>().Reachability().Reachable(); }
  // Hands an http or https address to the browser; anything else is refused with a log line
  // naming it. Returns whether it was handed over.
  static bool OpenUrl(std::string_view url);
  // "http://" or "https://" (any case), a host, and no spaces or control characters.
  static bool IsWebUrl(std::string_view url);
};

// The real device: any interface other than loopback up with an address. The interfaces are
// read on a thread of its own every `interval`, so a frame only reads a flag.
class InterfaceReachability final : public IReachability {
 public:
  explicit InterfaceReachability(std::chrono::milliseconds interval = std::chrono::seconds(1));
  ~InterfaceReachability() override;
  InterfaceReachability(const InterfaceReachability&) = delete;
  InterfaceReachability& operator=(const InterfaceReachability&) = delete;

  bool Reachable() const override { return _reachable.load(std::memory_order_relaxed); }
  // Reads the interfaces now (what the thread does each interval).
  static bool AnyInterfaceUp();

 private:
  void Poll(std::chrono::milliseconds interval);

  std::atomic<bool> _reachable{false};
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::thread _thread;
};

// Reports what it is told: `--offline`, and tests that take the network away and give it back.
class ScriptedReachability final : public IReachability {
 public:
  explicit ScriptedReachability(bool reachable = true) : _reachable(reachable) {}
  bool Reachable() const override { return _reachable; }
  void Set(bool reachable) { _reachable = reachable; }

 private:
  bool _reachable;
};

// The desktop's own opener for addresses, through SDL: the address is an argument of the
// opener program, never part of a shell command.
class SdlBrowser final : public IBrowser {
 public:
  void Open(const std::string& url) override;
};

// Headless runs: "Browser: open <url>" in the log instead of a window nobody sees.
class LogBrowser final : public IBrowser {
 public:
  void Open(const std::string& url) override;
};

// Test double: remembers every address in order.
class RecordingBrowser final : public IBrowser {
 public:
  void Open(const std::string& url) override { Opened.push_back(url); }
  std::vector<std::string> Opened;
};

}  // namespace engine
