#include "services/analytics/AnalyticsRecorder.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

namespace services {

std::string ParametersJson(const AnalyticsParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { object[p.Name] = value; }, p.Value);
  return object.dump();
}

std::string NewEventId() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  {
    std::lock_guard lock(mutex);
    high = generator();
    low = generator();
  }
  high = (high & ~0xF000ull) | 0x4000ull;          // Version 4.
  low = (low & ~(0x3ull << 62)) | (0x2ull << 62);  // RFC 4122 variant.
  char text[37];
  std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                static_cast<unsigned long long>(high >> 32),
                static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                static_cast<unsigned long long>(high & 0xFFFF),
                static_cast<unsigned long long>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

AnalyticsRecorder::AnalyticsRecorder(const std::filesystem::path& dataDir,
                                     const AnalyticsRecorderOptions& options)
    : _session(NewEventId()) {
  const std::filesystem::path file = dataDir / AnalyticsOutbox::FileName;
  _outbox = AnalyticsOutbox::Open(file, options.MaxEvents);
  if (_outbox)
    _uploader = std::make_unique<AnalyticsUploader>(file, options.MaxEvents, options.Upload);
}

AnalyticsRecorder::~AnalyticsRecorder() = default;

bool AnalyticsRecorder::Record(std::string_view service, std::string_view name,
                               const AnalyticsParameters& parameters) {
  if (!_outbox) return false;
  OutboxEvent e;
  e.Id = NewEventId();
  e.TimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  e.Session = _session;
  e.Sequence = ++_sequence;
  e.Service = service;
  e.Name = name;
  e.Parameters = ParametersJson(parameters);
  if (!_outbox->Append(e)) return false;
  _uploader->Notify();
  return true;
}

AnalyticsDeliveryStatus AnalyticsRecorder::Status() const {
  AnalyticsDeliveryStatus status;
  if (!_outbox) return status;
  status.Url = _uploader->Options().Url;
  status.Waiting = _outbox->Count();
  status.Dropped = _outbox->Dropped();
  status.DeliveredBatches = _uploader->Delivered();
  status.BackoffMs = _uploader->Backoff().count();
  return status;
}

std::vector<OutboxEvent> AnalyticsRecorder::Waiting(int max) const {
  if (!_outbox) return {};
  return _outbox->ReadBatch(max);
}

void AnalyticsRecorder::Flush() {
  if (_uploader) _uploader->SendNow();
}

}  // namespace services
