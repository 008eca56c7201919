/*
 * Builds each analytics event in one reused buffer, writes its parameters out as JSON by hand and
 * commits it to the outbox before waking the uploader. Recorder and uploader each open their own
 * connection to the same file, so they share rows, not an outbox object. The uploader is created
 * only when the outbox opened, and later calls rely on both being there or neither. With neither,
 * recording returns false and the queries return empty results.
 */
#include "services/analytics/AnalyticsRecorder.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/render/Utf8.h"

namespace services {

namespace {

// Large enough for every event the game sends, so the buffers never grow in play.
constexpr std::size_t kParametersRoom = 1024;
constexpr std::size_t kNameRoom = 64;

// Escaped as the JSON library escapes when it keeps UTF-8 as it is; a byte that is not
// UTF-8 becomes U+FFFD, so one bad value cannot cost the whole event.
void AppendString(std::string_view text, std::string& out) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    // Moves i past what it read; the distance from start tells a multi-byte sequence from a single
    // byte.
    const char32_t code = engine::NextCodePoint(text, i);
    if (i - start > 1) {  // A whole sequence, kept as it is.
      out.append(text, start, i - start);
      continue;
    }
    if (code >= 0x80) {  // A byte that starts no sequence.
      out += "\xEF\xBF\xBD";
      continue;
    }
    const char c = text[start];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendValue(const std::string& value, std::string& out) {
  AppendString(value, out);
}

void AppendValue(std::int64_t value, std::string& out) {
  // The longest value, -9223372036854775808, has 20 characters. to_chars writes no terminator, so
  // the returned end marks the length.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The JSON library's own digits, so a number reads the same in every row, whoever wrote it.
void AppendValue(double value, std::string& out) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char digits[64];
  char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

void AppendValue(bool value, std::string& out) {
  out += value ? "true" : "false";
}

}  // namespace

// A name given twice keeps its first place and its last value, as a JSON object would.
void WriteParametersJson(const AnalyticsParameters& parameters, std::string& out) {
  // Clearing keeps the capacity, so a reused string need not allocate again.
  out.clear();
  out += '{';
  bool first = true;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& name = parameters[i].Name;
    bool seen = false;
    // For a=1, b=2, a=3 the first pass finds the later a and writes 3, and the third pass skips a
    // as already written: {"a":3,"b":2}. The scans are quadratic, which suits short lists and
    // needs no extra memory.
    for (std::size_t k = 0; k < i && !seen; ++k) seen = parameters[k].Name == name;
    if (seen) continue;
    const AnalyticsParameter* last = &parameters[i];
    for (std::size_t k = i + 1; k < parameters.size(); ++k)
      if (parameters[k].Name == name) last = &parameters[k];
    if (!first) out += ',';
    first = false;
    AppendString(name, out);
    out += ':';
    std::visit([&](const auto& value) { AppendValue(value, out); }, last->Value);
  }
  out += '}';
}

std::string ParametersJson(const AnalyticsParameters& parameters) {
  std::string json;
  WriteParametersJson(parameters, json);
  return json;
}

void WriteEventId(std::string& out) {
  // One generator serves the whole process, so the lock keeps both halves of an id together and
  // the generator's state whole when threads call at once.
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  {
    std::lock_guard lock(mutex);
    high = generator();
    low = generator();
  }
  // Replaces the top digit of the third group, so a3f2 becomes 43f2. The next line sets the top
  // two bits of low to 10, so the fourth group starts with 8, 9, a or b.
  high = (high & ~0xF000ull) | 0x4000ull;          // Version 4.
  low = (low & ~(0x3ull << 62)) | (0x2ull << 62);  // RFC 4122 variant.
  // 32 hex digits, 4 hyphens and the terminator, which the assign below leaves out.
  char text[37];
  std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                static_cast<unsigned long long>(high >> 32),
                static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                static_cast<unsigned long long>(high & 0xFFFF),
                static_cast<unsigned long long>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  out.assign(text, sizeof text - 1);
}

std::string NewEventId() {
  std::string id;
  WriteEventId(id);
  return id;
}

AnalyticsRecorder::AnalyticsRecorder(const std::filesystem::path& dataDir,
                                     const AnalyticsRecorderOptions& options)
    : _session(NewEventId()) {
  const std::filesystem::path file = dataDir / AnalyticsOutbox::FileName;
  _outbox = AnalyticsOutbox::Open(file, options.MaxEvents);
  // The worker thread starts here, after the outbox has been opened and its tables set up.
  if (_outbox)
    _uploader = std::make_unique<AnalyticsUploader>(file, options.MaxEvents, options.Upload);
  _event.Id.reserve(kNameRoom);
  // Set once, since the session never changes; Record fills in the other fields it stores for each
  // event.
  _event.Session = _session;
  _event.Service.reserve(kNameRoom);
  _event.Name.reserve(kNameRoom);
  _event.Parameters.reserve(kParametersRoom);
}

// Members go in reverse order of declaration, so the uploader joins its thread before the
// recorder's outbox closes. Keep _uploader declared after _outbox.
AnalyticsRecorder::~AnalyticsRecorder() = default;

bool AnalyticsRecorder::Record(std::string_view service, std::string_view name,
                               const AnalyticsParameters& parameters) {
  if (!_outbox) return false;
  OutboxEvent& e = _event;
  WriteEventId(e.Id);
  e.TimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // Advances even when the append then fails, so a lost event leaves a gap: if 7 is not written,
  // the next row carries 8.
  e.Sequence = ++_sequence;
  e.Service.assign(service);
  e.Name.assign(name);
  WriteParametersJson(parameters, e.Parameters);
  if (!_outbox->Append(e)) return false;
  // Comes after the commit, so a worker that wakes at once already finds the row.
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

// Only reads: the events stay in the outbox and are still uploaded.
std::vector<OutboxEvent> AnalyticsRecorder::Waiting(int max) const {
  if (!_outbox) return {};
  return _outbox->ReadBatch(max);
}

void AnalyticsRecorder::Flush() {
  if (_uploader) _uploader->SendNow();
}

}  // namespace services
