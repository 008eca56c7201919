/*
 * Turns the asset's settings into recorder options, replacing values below their minimum and
 * converting seconds to milliseconds.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"

namespace services {
namespace {

template <class T>
T Checked(const char* field, T value, T min, T fallback) {
  // A NaN fails this comparison too and so gets the fallback.
  if (value >= min) return value;
  engine::Log::Warning(std::string("AnalyticsSettings: ") + field + " must be at least " +
                       std::to_string(min) + "; using " + std::to_string(fallback));
  return fallback;
}

// The cast cuts off fractions of a millisecond: 1.5 seconds gives 1500.
std::chrono::milliseconds Millis(float seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

AnalyticsRecorderOptions AnalyticsSettings::Options() const {
  // A fresh instance supplies the fallbacks, so the defaults are written only in the class.
  const AnalyticsSettings d;
  AnalyticsRecorderOptions o;
  const char* overridden = std::getenv("ZTR_ANALYTICS_URL");
  o.Upload.Url = overridden ? std::string(overridden) : collectorUrl;
  o.MaxEvents = Checked("maxEvents", maxEvents, 1, d.maxEvents);
  o.Upload.BatchSize = Checked("batchSize", batchSize, 1, d.batchSize);
  o.Upload.SendInterval =
      Millis(Checked("sendIntervalSeconds", sendIntervalSeconds, 0.0f, d.sendIntervalSeconds));
  o.Upload.RetryFirst =
      Millis(Checked("retryFirstSeconds", retryFirstSeconds, 0.01f, d.retryFirstSeconds));
  // The cap is never below the first wait: with a first wait of 10 s and a cap of 5 s, both become
  // 10 s.
  o.Upload.RetryCap =
      std::max(o.Upload.RetryFirst,
               Millis(Checked("retryCapSeconds", retryCapSeconds, 0.01f, d.retryCapSeconds)));
  o.Upload.Limits.TimeoutMs =
      static_cast<int>(Checked("timeoutSeconds", timeoutSeconds, 0.1f, d.timeoutSeconds) * 1000);
  return o;
}

}  // namespace services
