#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// The social network SDK's app-event logging.
class ISocialSdk {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // The standard purchase event and its parameter names.
  static constexpr std::string_view PurchasedEvent = "purchase";
  static constexpr std::string_view ContentIdParameter = "content_id";
  static constexpr std::string_view CurrencyParameter = "currency";

  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitialized` runs once initialisation has finished, successfully or not.
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, float valueToSum,
                           const Parameters& parameters) = 0;
};

// Initialised at once; writes each activation and event to the log, "Social: purchase 0.05
// content_id=... currency=USD".
class LogSocialSdk final : public ISocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, float valueToSum, const Parameters& parameters) override;

 private:
  bool _initialized = false;
};

// Test double: initialised at once, remembers every event.
class RecordingSocialSdk final : public ISocialSdk {
 public:
  struct Event {
    std::string Name;
    float ValueToSum = 0;
    Parameters Params;
  };

  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override { ++Activations; }
  void LogAppEvent(std::string_view name, float valueToSum, const Parameters& parameters) override;

  std::vector<Event> Events;
  int Activations = 0;

 private:
  bool _initialized = false;
};

}  // namespace sdk
