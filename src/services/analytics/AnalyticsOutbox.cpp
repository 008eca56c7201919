#include "services/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/SqliteMemory.h"

namespace services {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " row INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, time INTEGER NOT NULL,"
    " session TEXT NOT NULL, seq INTEGER NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL,"
    " params TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO meta VALUES('dropped', 0);";

std::string Describe(const std::filesystem::path& file) {
  return "Analytics outbox '" + file.string() + "'";
}

// A locked file belongs to a live connection; it is not broken and must not be moved aside.
bool IsTransient(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void MoveAside(const std::filesystem::path& file) {
  const std::string aside = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code ignored;
  std::filesystem::rename(file, aside, ignored);
  for (const char* suffix : {"-wal", "-shm"})
    std::filesystem::rename(file.string() + suffix, aside + suffix, ignored);
}

// Opens the file and sets it up; returns null with `code` and `problem` set on failure.
sqlite3* Connect(const std::filesystem::path& file, int& code, std::string& problem) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Each commit is safe against the process dying; only the checkpoint waits for the disk,
    // and the frame's connection never runs one itself.
    code = sqlite3_exec(db,
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        " PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=-256;",
                        nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  }
  if (code == SQLITE_OK) return db;
  problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  sqlite3_close(db);
  return nullptr;
}

// What writing an event takes: a few blocks of each size a statement's registers and rows use,
// two of each a page split's scratch space takes, and the pages of the bounded cache (64 of
// 4 KB with their headers, cache_size above). Blocks freed by one write serve the next.
void ReserveMemory() {
  engine::BlockPool& pool = engine::detail::SqliteBlocks();
  for (std::size_t bytes = 16; bytes <= 8192; bytes = engine::BlockPool::RoundUp(bytes + 1))
    pool.Reserve(bytes, bytes <= 4096 ? 4 : 2);
  pool.Reserve(4096 + 512, 64);
}

// The text outlives the step, which is all SQLite needs of it: no copy is made.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& file,
                                                       std::int64_t maxEvents) {
  int code = SQLITE_OK;
  std::string problem;
  sqlite3* db = Connect(file, code, problem);
  if (!db && !IsTransient(code)) {
    engine::Log::Error(Describe(file) + " is unusable (" + problem +
                       "); it was moved aside and a new one started");
    MoveAside(file);
    db = Connect(file, code, problem);
  }
  if (!db) {
    engine::Log::Error(Describe(file) + " cannot be opened: " + problem +
                       "; analytics events are not kept");
    return nullptr;
  }
  std::unique_ptr<AnalyticsOutbox> outbox(new AnalyticsOutbox(file, db, maxEvents));
  if (!outbox->Prepare()) return nullptr;
  ReserveMemory();
  return outbox;
}

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file, sqlite3* db, std::int64_t maxEvents)
    : _file(std::move(file)), _db(db), _maxEvents(maxEvents < 1 ? 1 : maxEvents) {}

AnalyticsOutbox::~AnalyticsOutbox() {
  for (sqlite3_stmt* s : {_begin, _commit, _rollback, _insert, _span, _dropOldest, _addDropped,
                          _select, _deleteUpTo, _takeDropped, _dropped})
    sqlite3_finalize(s);
  sqlite3_close(_db);
}

bool AnalyticsOutbox::Prepare() {
  // Even the transaction's own statements are kept: parsing them again costs memory each time.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
      {&_insert,
       "INSERT INTO events(id, time, session, seq, service, name, params)"
       " VALUES(?, ?, ?, ?, ?, ?, ?)"},
      // Rows leave oldest first, so the span of row numbers is the count; each bound alone is
      // a lookup, where MIN and MAX together would scan the table.
      {&_span,
       "SELECT COALESCE((SELECT MAX(row) FROM events) - (SELECT MIN(row) FROM events) + 1, 0)"},
      {&_dropOldest,
       "DELETE FROM events WHERE row IN (SELECT row FROM events ORDER BY row LIMIT ?)"},
      {&_addDropped, "UPDATE meta SET value = value + ? WHERE key = 'dropped'"},
      {&_select,
       "SELECT row, id, time, session, seq, service, name, params FROM events"
       " ORDER BY row LIMIT ?"},
      {&_deleteUpTo, "DELETE FROM events WHERE row <= ?"},
      {&_takeDropped, "UPDATE meta SET value = MAX(value - ?, 0) WHERE key = 'dropped'"},
      {&_dropped, "SELECT value FROM meta WHERE key = 'dropped'"},
  };
  for (const auto& [statement, sql] : statements)
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      engine::Log::Error(Describe(_file) + " cannot be used: " + sqlite3_errmsg(_db));
      return false;
    }
  return true;
}

bool AnalyticsOutbox::Run(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return done;
}

std::int64_t AnalyticsOutbox::SingleInt(sqlite3_stmt* statement) {
  std::int64_t value = 0;
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  sqlite3_reset(statement);
  return value;
}

void AnalyticsOutbox::Warn(const std::string& what) {
  // One line per streak of failures: a full disk would otherwise write one per event.
  if (_warned) return;
  _warned = true;
  engine::Log::Error(Describe(_file) + ": " + what + ": " + sqlite3_errmsg(_db));
}

bool AnalyticsOutbox::AppendRows(const OutboxEvent& event) {
  sqlite3_stmt* s = _insert;
  BindText(s, 1, event.Id);
  sqlite3_bind_int64(s, 2, event.TimeMs);
  BindText(s, 3, event.Session);
  sqlite3_bind_int64(s, 4, event.Sequence);
  BindText(s, 5, event.Service);
  BindText(s, 6, event.Name);
  BindText(s, 7, event.Parameters);
  const bool inserted = Run(s);
  sqlite3_clear_bindings(s);
  if (!inserted) return false;
  const std::int64_t excess = SingleInt(_span) - _maxEvents;
  if (excess <= 0) return true;
  sqlite3_bind_int64(_dropOldest, 1, excess);
  const bool dropped = Run(_dropOldest);
  sqlite3_bind_int64(_addDropped, 1, excess);
  const bool counted = dropped && Run(_addDropped);
  if (counted && !_droppedLogged) {
    _droppedLogged = true;
    engine::Log::Warning(Describe(_file) + " is full (" + std::to_string(_maxEvents) +
                         " events): the oldest are dropped, and the collector is told how many");
  }
  return counted;
}

bool AnalyticsOutbox::Append(const OutboxEvent& event) {
  if (!Run(_begin)) {
    Warn("event '" + event.Name + "' not written");
    return false;
  }
  if (!AppendRows(event) || !Run(_commit)) {
    Warn("event '" + event.Name + "' not written");
    Run(_rollback);
    return false;
  }
  _warned = false;
  return true;
}

std::vector<OutboxEvent> AnalyticsOutbox::ReadBatch(int max) {
  std::vector<OutboxEvent> batch;
  sqlite3_bind_int(_select, 1, max);
  while (sqlite3_step(_select) == SQLITE_ROW) {
    OutboxEvent& e = batch.emplace_back();
    e.Row = sqlite3_column_int64(_select, 0);
    e.Id = ColumnText(_select, 1);
    e.TimeMs = sqlite3_column_int64(_select, 2);
    e.Session = ColumnText(_select, 3);
    e.Sequence = sqlite3_column_int64(_select, 4);
    e.Service = ColumnText(_select, 5);
    e.Name = ColumnText(_select, 6);
    e.Parameters = ColumnText(_select, 7);
  }
  sqlite3_reset(_select);
  return batch;
}

bool AnalyticsOutbox::Acknowledge(std::int64_t lastRow, std::int64_t reportedDropped) {
  if (!Run(_begin)) return false;
  sqlite3_bind_int64(_deleteUpTo, 1, lastRow);
  bool ok = Run(_deleteUpTo);
  sqlite3_bind_int64(_takeDropped, 1, reportedDropped);
  ok = ok && Run(_takeDropped);
  if (ok && Run(_commit)) return true;
  Run(_rollback);
  return false;
}

std::int64_t AnalyticsOutbox::Count() {
  return SingleInt(_span);
}

std::int64_t AnalyticsOutbox::Dropped() {
  return SingleInt(_dropped);
}

void AnalyticsOutbox::Checkpoint() {
  sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace services
