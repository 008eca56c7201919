#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "sdk/ISocialSdk.h"
#include "services/analytics/AnalyticsRecorder.h"

namespace services {

// The social network's app-event logging, kept in our outbox like the other analytics.
// Initialising completes on a later frame, as the network's own start-up would.
class SocialSdk final : public sdk::ISocialSdk, public std::enable_shared_from_this<SocialSdk> {
 public:
  static constexpr const char* Name = "social";
  explicit SocialSdk(std::shared_ptr<AnalyticsRecorder> recorder)
      : _recorder(std::move(recorder)) {}

  bool IsInitialized() const override { return _initialized; }
  // `onInitialized` runs on the main thread at the end of this frame, initialised or not.
  // Needs a running engine runtime.
  void Init(std::function<void()> onInitialized) override;
  // The "activate_app" event.
  void ActivateApp() override;
  // Dropped before the SDK has started.
  void LogAppEvent(std::string_view name, float valueToSum, const Parameters& parameters) override;

 private:
  std::shared_ptr<AnalyticsRecorder> _recorder;
  bool _initialized = false;
  bool _initializing = false;
};

}  // namespace services
