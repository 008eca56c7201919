/*
 * Carries each line, under one mutex, first to the observers and then to the sinks, or to stderr
 * when there are no sinks. LogCapture is a sink that copies lines for as long as it lives.
 * Observers and sinks run with the mutex held, so neither may log, or add or remove entries, from
 * inside the call.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  // A longer line makes the string grow once, and the larger room is then kept.
  LogState() { Line.Text.reserve(1024); }
  std::mutex Mutex;
  std::vector<std::pair<int, Log::Sink>> Sinks;
  std::vector<std::pair<int, Log::Sink>> Observers;
  // The line handed to observers and sinks, refilled under the mutex: a line written in play
  // makes no memory.
  LogLine Line{LogLevel::Info, {}};
  // Shared by sinks and observers, so one number never stands for an entry in both lists.
  int NextToken = 1;
  bool Quiet = false;
};

LogState& State() {
  // Built on first use, so static initialisers in other files can log already.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  // The line is filled only when someone reads it: most writes go straight to stderr.
  if (!s.Observers.empty() || !s.Sinks.empty()) {
    s.Line.Level = level;
    s.Line.Text.assign(text);
  }
  for (auto& [token, observer] : s.Observers) observer(s.Line);
  if (s.Sinks.empty()) {
    // Quiet holds back Info alone, and only here; observers have had the line by now. The length
    // is passed to printf because a string_view need not end in a null.
    if (!(s.Quiet && level == LogLevel::Info))
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    return;
  }
  for (auto& [token, sink] : s.Sinks) sink(s.Line);
}

int Log::AddObserver(Sink observer) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  int token = s.NextToken++;
  s.Observers.emplace_back(token, std::move(observer));
  return token;
}

void Log::RemoveObserver(int token) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  std::erase_if(s.Observers, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().Mutex);
  State().Quiet = quiet;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  int token = s.NextToken++;
  s.Sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  std::erase_if(s.Sinks, [token](const auto& entry) { return entry.first == token; });
}

LogCapture::LogCapture() {
  // The line is copied, since the next write refills it. The sink holds `this`, so a capture must
  // stay where it was made.
  _token = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
  // Waits for a write in progress on another thread, so _lines is not destroyed while the sink is
  // using it.
  Log::RemoveSink(_token);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogLine& line : _lines)
    if (line.Text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
