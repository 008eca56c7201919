#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// One analytics event as it waits for the collector.
struct OutboxEvent {
  std::int64_t Row = 0;  // Order of writing; set by the outbox.
  std::string Id;        // Unique across installs and runs.
  std::int64_t TimeMs = 0;
  std::string Session;
  std::int64_t Sequence = 0;  // 1, 2, ... within the session.
  std::string Service;        // Which of our analytics services took it.
  std::string Name;
  std::string Parameters;  // A JSON object, members in the order reported.
};

// The durable queue of analytics events: its own SQLite file in write-ahead-log mode, one row
// per event. A commit reaches the log without waiting for the disk, so an event survives the
// process being killed the moment Append returns; the flush to disk is left to Checkpoint,
// which the upload worker runs. Holds at most `maxEvents` rows: the oldest go first and their
// number is kept until a collector has been told. One connection per thread.
class AnalyticsOutbox {
 public:
  static constexpr const char* FileName = "analytics_outbox.sqlite";

  // Opens or creates the outbox. A file that is not one is logged, moved aside and replaced;
  // returns null (logged) when no usable file can be had.
  static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& file,
                                               std::int64_t maxEvents);
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  // Writes one event, dropping the oldest beyond the bound in the same transaction. False
  // when it could not be written (logged).
  bool Append(const OutboxEvent& event);
  // The oldest `max` events, in the order they were written.
  std::vector<OutboxEvent> ReadBatch(int max);
  // Removes every event up to `lastRow` and takes `reportedDropped` off the dropped count, in
  // one transaction: the collector has acknowledged them.
  bool Acknowledge(std::int64_t lastRow, std::int64_t reportedDropped);
  std::int64_t Count();
  // Events dropped for room that no collector has been told of yet.
  std::int64_t Dropped();
  // Moves the log into the database file without blocking writers.
  void Checkpoint();

  const std::filesystem::path& File() const { return _file; }

 private:
  AnalyticsOutbox(std::filesystem::path file, sqlite3* db, std::int64_t maxEvents);
  bool Prepare();
  // Steps a statement that returns no rows and resets it; true when it ran to the end.
  bool Run(sqlite3_stmt* statement);
  std::int64_t SingleInt(sqlite3_stmt* statement);
  bool AppendRows(const OutboxEvent& event);
  void Warn(const std::string& what);

  std::filesystem::path _file;
  sqlite3* _db;
  std::int64_t _maxEvents;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _span = nullptr;
  sqlite3_stmt* _dropOldest = nullptr;
  sqlite3_stmt* _addDropped = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _deleteUpTo = nullptr;
  sqlite3_stmt* _takeDropped = nullptr;
  sqlite3_stmt* _dropped = nullptr;
  bool _warned = false;
  bool _droppedLogged = false;
};

}  // namespace services
