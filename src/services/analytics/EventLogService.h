#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "services/analytics/AnalyticsRecorder.h"

namespace services {

// The event-log service: an event name with a list of named parameters. It is usable once its
// dependency check has completed; from then on it stays so for the run.
class EventLogService {
 public:
  static constexpr const char* Name = "eventlog";
  explicit EventLogService(std::shared_ptr<AnalyticsRecorder> recorder)
      : _recorder(std::move(recorder)) {}

  bool IsInitialized() const { return _initialized; }
  // Checks that events can be kept; `done` gets the outcome. Call from the check's completion
  // on the main thread.
  void CompleteDependencyCheck(const std::function<void(bool)>& done) {
    const bool available = _recorder->IsWorking();
    _initialized = true;
    if (done) done(available);
  }
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    _recorder->Record(Name, name, parameters);
  }

 private:
  std::shared_ptr<AnalyticsRecorder> _recorder;
  bool _initialized = false;
};

}  // namespace services
