#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "services/analytics/AnalyticsRecorder.h"

namespace services {

// Where and how analytics events are delivered.
class AnalyticsSettings : public engine::Asset {
 public:
  // http or https; empty keeps events in the outbox. $ZTR_ANALYTICS_URL, when set (even to
  // nothing), stands in for it.
  std::string collectorUrl;
  int maxEvents = 10000;
  int batchSize = 50;
  float sendIntervalSeconds = 15;
  float retryFirstSeconds = 1;
  float retryCapSeconds = 300;
  float timeoutSeconds = 10;

  template <class D>
  static void Describe(D& d) {
    using S = AnalyticsSettings;
    d.Field("collectorUrl", &S::collectorUrl);
    d.Field("maxEvents", &S::maxEvents);
    d.Field("batchSize", &S::batchSize);
    d.Field("sendIntervalSeconds", &S::sendIntervalSeconds);
    d.Field("retryFirstSeconds", &S::retryFirstSeconds);
    d.Field("retryCapSeconds", &S::retryCapSeconds);
    d.Field("timeoutSeconds", &S::timeoutSeconds);
  }

  // The recorder's options; a value out of range is logged and its default used.
  AnalyticsRecorderOptions Options() const;
};

}  // namespace services
