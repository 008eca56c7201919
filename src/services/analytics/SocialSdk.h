#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsRecorder.h"

namespace services {

// The social network's app-event logging, kept in our outbox like the other analytics.
// Initialising completes on a later frame, as the network's own start-up would.
class SocialSdk : public std::enable_shared_from_this<SocialSdk> {
 public:
  static constexpr const char* Name = "social";
  explicit SocialSdk(std::shared_ptr<AnalyticsRecorder> recorder)
      : _recorder(std::move(recorder)) {}

  bool IsInitialized() const { return _initialized; }
  // Starts the SDK; `done` runs on the main thread at the end of this frame, initialised or
  // not. Needs a running engine runtime.
  void Init(std::function<void()> done);
  // The "activate_app" event.
  void ActivateApp();
  // The standard purchase app event.
  void LogPurchase(float amount, std::string_view currency, std::string_view contentId);

 private:
  std::shared_ptr<AnalyticsRecorder> _recorder;
  bool _initialized = false;
  bool _initializing = false;
};

}  // namespace services
