#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/AnalyticsOutbox.h"
#include "services/analytics/AnalyticsUploader.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace services {

// How delivery stands, for the developer's tools.
struct AnalyticsDeliveryStatus {
  std::string Url;             // Empty: events stay in the outbox.
  std::int64_t Waiting = 0;    // Events in the outbox.
  std::int64_t Dropped = 0;    // Dropped for room, not yet reported.
  int DeliveredBatches = 0;    // Acknowledged in this run.
  std::int64_t BackoffMs = 0;  // The wait after failures; 0 while delivery works.
};

struct AnalyticsRecorderOptions {
  std::int64_t MaxEvents = 10000;
  AnalyticsUploadOptions Upload;
};

// Where our analytics services put their events: each one is written to the outbox at once,
// stamped with a unique id, the time, this run's session and its number in the session, and
// the upload worker is told. Main thread only. Events are assembled in one reused buffer, so
// recording during play takes no memory once the buffer has held an event as large.
class AnalyticsRecorder {
 public:
  // The outbox in `dataDir`. Without a usable outbox the recorder keeps nothing (logged).
  AnalyticsRecorder(const std::filesystem::path& dataDir, const AnalyticsRecorderOptions& options);
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // False when the event could not be kept (logged by the outbox).
  bool Record(std::string_view service, std::string_view name,
              const AnalyticsParameters& parameters);
  // Asks the worker to send what waits now.
  void Flush();
  // Reads the outbox; main thread.
  AnalyticsDeliveryStatus Status() const;
  // The oldest `max` events still waiting, in the order they were written; main thread.
  std::vector<OutboxEvent> Waiting(int max) const;

  bool IsWorking() const { return _outbox != nullptr; }
  const std::string& Session() const { return _session; }
  std::int64_t Sequence() const { return _sequence; }
  AnalyticsOutbox* Outbox() const { return _outbox.get(); }
  AnalyticsUploader* Uploader() const { return _uploader.get(); }

 private:
  std::string _session;
  std::int64_t _sequence = 0;
  std::unique_ptr<AnalyticsOutbox> _outbox;
  std::unique_ptr<AnalyticsUploader> _uploader;
  OutboxEvent _event;
};

// The parameters as a JSON object, members in their order; `out` is replaced.
void WriteParametersJson(const AnalyticsParameters& parameters, std::string& out);
std::string ParametersJson(const AnalyticsParameters& parameters);
// A random version-4 UUID, drawn outside the game's seeded random sequence; `out` is replaced.
void WriteEventId(std::string& out);
std::string NewEventId();

}  // namespace services
