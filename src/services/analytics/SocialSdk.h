#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // One app event with the amount it adds to the network's sums, e.g. "purchase" with
  // "content_id" and "currency"; dropped before the SDK has started.
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  void LogAppEvent(std::string_view name, float valueToSum, const Parameters& parameters);

 private:
  std::shared_ptr<AnalyticsRecorder> _recorder;
  bool _initialized = false;
  bool _initializing = false;
};

}  // namespace services
