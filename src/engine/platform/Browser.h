#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// Where addresses the game opens go: the desktop's browser, a log, a test's record. Only
// addresses that passed Browser::IsWebAddress reach a backend.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

// The runtime's browser: where its addresses go.
class BrowserModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Browser;
  // Null: a backend that only logs the addresses (headless runs).
  explicit BrowserModule(std::unique_ptr<IUrlOpener> backend = nullptr);
  IUrlOpener& Backend() { return *_backend; }

 private:
  std::unique_ptr<IUrlOpener> _backend;
};

// Opens store and policy pages. Addresses come from authored and remote configuration, so
// anything but a plain http or https address is refused: a file, a custom scheme or a
// command must never reach the desktop's URL handler.
class Browser {
 public:
  // False, with one log line naming the address, when it is refused.
  static bool OpenURL(std::string_view url);
  // "http://" or "https://" (any case), a host, and printable ASCII without spaces.
  static bool IsWebAddress(std::string_view url);
};

// Hands the address to the desktop through SDL, which starts the URL handler directly (no
// shell sees the address).
class SdlUrlOpener final : public IUrlOpener {
 public:
  void Open(const std::string& url) override;
};

// Logs "Browser: open <url>" and opens nothing.
class LogUrlOpener final : public IUrlOpener {
 public:
  void Open(const std::string& url) override;
};

// Test double: remembers every address in order.
class RecordingUrlOpener final : public IUrlOpener {
 public:
  void Open(const std::string& url) override { Opened.push_back(url); }
  std::vector<std::string> Opened;
};

}  // namespace engine
