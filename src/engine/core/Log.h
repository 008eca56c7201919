#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

// The one engine log. Lines go to stderr unless a capture is active; tests capture lines
// to assert on the exact texts the game writes.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Quiet mode drops Info lines from stderr (captures still see them).
  static void SetQuiet(bool quiet);

  using Sink = std::function<void(const LogLine&)>;
  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // An observer sees every line, from any thread, and takes nothing from stderr or the sinks.
  // It must not log.
  static int AddObserver(Sink observer);
  static void RemoveObserver(int token);
};

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _token;
};

}  // namespace engine
