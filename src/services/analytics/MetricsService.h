#pragma once

#include <memory>
#include <string_view>

#include "services/analytics/AnalyticsRecorder.h"

namespace services {

// The metrics service: an event name with a key-to-value map. Every event is kept at once;
// a flush sends what waits without waiting for the upload interval.
class MetricsService {
 public:
  static constexpr const char* Name = "metrics";
  explicit MetricsService(std::shared_ptr<AnalyticsRecorder> recorder)
      : _recorder(std::move(recorder)) {}

  void ReportEvent(std::string_view name, const AnalyticsParameters& map) {
    _recorder->Record(Name, name, map);
  }
  void SendEventsBuffer() { _recorder->Flush(); }

 private:
  std::shared_ptr<AnalyticsRecorder> _recorder;
};

}  // namespace services
