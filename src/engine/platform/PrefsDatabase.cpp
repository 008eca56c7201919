/*
 * Keeps preferences in a SQLite table, one row per key. Open connects and lets Load check the
 * file, make or accept the schema, read the rows and prepare the write statements, in that order;
 * a failure comes back as a Problem whose code decides whether the file is moved aside or left
 * alone. Write later applies the changes in one transaction with the prepared statements. SQLite
 * keeps only the connection's last error, so messages are copied before the next statement runs.
 */
#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr int SchemaVersion = 1;
// Opening may wait for another connection's short transaction (a first start creating the
// schema); a save never stalls a frame for long and is tried again at the next save point.
constexpr int OpenBusyMs = 1000;
constexpr int SaveBusyMs = 5;

std::string Describe(const std::filesystem::path& file) {
  return "Preference store '" + file.string() + "'";
}

// A locked file belongs to a live process; it is not broken and must not be moved aside.
bool IsTransient(int code) {
  // An extended code holds its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
  // & 0xff is 5, SQLITE_BUSY.
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only what SQLite itself calls broken is moved aside; anything else is left as it is.
bool IsBroken(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file.string() + ".corrupt-" + stamp;
  std::filesystem::path aside = base;
  // Two moves within one second would get the same stamp, so the later one gets "-1", then "-2"
  // and so on.
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) return {};
  // The journal files belong to the broken file; keep them next to it, consistently named.
  for (const char* suffix : {"-wal", "-shm"}) {
    // A journal file that cannot be moved does not undo the move of the database, so its error is
    // dropped.
    std::error_code ignored;
    std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal, ignored))
      std::filesystem::rename(journal, aside.string() + suffix, ignored);
  }
  return aside;
}

sqlite3* Connect(const std::filesystem::path& file, int flags, int& code, std::string& problem) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open normally still yields a handle, which holds the message and must be closed; it
    // is null only when memory ran out, and closing null does nothing.
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    return nullptr;
  }
  // SQLite reports only primary codes until this is switched on.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, OpenBusyMs);
  return db;
}

// One stored value as the store holds it; what fits none of its types is kept as unusable.
PrefsValue ReadValue(sqlite3_stmt* row) {
  PrefsUnusable unusable;
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(row, 1);
      // SQLite integers have 64 bits: 3000000000 does not fit an int and is kept as unusable
      // instead of being cut down.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
      unusable.What = PrefsUnusable::Kind::Integer;
      unusable.Integer = v;
      return unusable;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(row, 1);
      // A finite double beyond FLT_MAX, such as 1e300, has no defined conversion to float; an
      // infinity converts as it is.
      if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
      unusable.What = PrefsUnusable::Kind::Number;
      unusable.Number = v;
      return unusable;
    }
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
      // The length is asked for after sqlite3_column_text, since that call may convert the value,
      // and it keeps text with embedded zero bytes whole.
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    }
    case SQLITE_BLOB:
      unusable.What = PrefsUnusable::Kind::Blob;
      unusable.Bytes = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
      return unusable;
    default:
      return unusable;
  }
}

// False for an unusable value: the store never writes one.
bool Bind(sqlite3_stmt* stmt, int index, const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(stmt, index, *f);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLITE_STATIC makes no copy, so the string must stay unchanged until the statement has run.
    sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  } else {
    return false;
  }
  return true;
}

bool StepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  // The reset makes the statement ready to be bound again for the next key; the result was taken
  // before it.
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file, sqlite3* db)
    : _file(std::move(file)), _db(db) {}

PrefsDatabase::~PrefsDatabase() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  // Those that Prepare never reached are null, which finalize accepts.
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_finalize(_clear);
  sqlite3_close(_db);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   PrefsMap& values) {
  std::error_code ec;
  // An error here is not handled on its own: without the directory, the open below fails and is
  // logged.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  Problem problem;
  if (std::filesystem::exists(file, ec)) {
    if (sqlite3* db = Connect(file, SQLITE_OPEN_READWRITE, problem.Code, problem.Text)) {
      std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
      // SQLite reads the file lazily, so one that is no database usually passes Connect and fails
      // only here.
      problem = store->Load(values);
      if (problem.Text.empty()) return store;
    }
    // Load may have read some rows before it failed. By now the store has left its scope and
    // closed its connection, so the file is not renamed while open here.
    values.clear();
    if (!IsBroken(problem.Code)) {
      Log::Error(Describe(file) +
                 (IsTransient(problem.Code) ? " is in use (" : " cannot be used (") + problem.Text +
                 "); it is left as it is and preferences stay in memory this run");
      return nullptr;
    }
    std::filesystem::path aside = MoveAside(file, ec);
    if (ec) {
      Log::Error(Describe(file) + " cannot be read (" + problem.Text + ") nor moved aside (" +
                 ec.message() + "); preferences stay in memory this run");
      return nullptr;
    }
    Log::Error(Describe(file) + " cannot be read (" + problem.Text + "); moved it to '" +
               aside.string() + "' and starting with defaults");
  }
  // Reached when there was no file or the broken one has been moved away, so SQLite may create
  // one.
  if (sqlite3* db =
          Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem.Code, problem.Text)) {
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
    problem = store->Load(values);
    if (problem.Text.empty()) return store;
  }
  values.clear();
  Log::Error(Describe(file) + " cannot be created (" + problem.Text +
             "); preferences stay in memory this run");
  return nullptr;
}

PrefsDatabase::Problem PrefsDatabase::Load(PrefsMap& values) {
  // The journal mode has its own retry loop because the busy timeout does not cover that change.
  if (!ExecWhileBusy("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL"))
    return Failure();
  std::optional<std::string> check = SingleText("PRAGMA quick_check");
  if (!check) return Failure();
  // A check that ran and found faults is SQLite calling the file malformed.
  if (*check != "ok") return {"integrity check: " + *check, SQLITE_CORRUPT};
  int version = 0;
  if (Problem problem = EnsureSchema(version); !problem.Text.empty()) return problem;
  if (version > SchemaVersion)
    Log::Warning(Describe(_file) + " has schema version " + std::to_string(version) +
                 ", newer than this game's " + std::to_string(SchemaVersion) +
                 "; its values are read and saved as this version keeps them and its version "
                 "stays");
  if (Problem problem = ReadRows(values); !problem.Text.empty()) return problem;
  if (Problem problem = Prepare(); !problem.Text.empty()) return problem;
  // Lowered only at the end, so the steps above could wait up to OpenBusyMs for a lock, while
  // saves wait just SaveBusyMs.
  sqlite3_busy_timeout(_db, SaveBusyMs);
  return {};
}

PrefsDatabase::Problem PrefsDatabase::EnsureSchema(int& version) {
  auto readVersion = [&] {
    std::optional<std::string> text = SingleText("PRAGMA user_version");
    version = text ? std::atoi(text->c_str()) : 0;
    return text.has_value();
  };
  if (!readVersion()) return Failure();
  // The usual start ends here without taking the write lock.
  if (version > SchemaVersion || (version == SchemaVersion && HasTable())) return {};
  // A first start of two processes at once: the immediate transaction makes the second wait
  // for the first's schema and then find it made.
  if (!Exec("BEGIN IMMEDIATE")) return Failure();
  // The version is read again because another process may have made the schema before the lock was
  // won. A fresh file has version 0, gets the table and then version 1; a file at version 1
  // without the table gets only the table; a newer file is not changed.
  bool ok = readVersion() &&
            (version > SchemaVersion ||
             (Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT "
                   "NULL) STRICT") &&
              (version == SchemaVersion || Exec("PRAGMA user_version=1"))));
  if (ok && Exec("COMMIT")) {
    // After a fresh file's setup the variable still holds the 0 read before, and becomes 1; a
    // newer version such as 2 stays.
    version = std::max(version, SchemaVersion);
    return {};
  }
  // Taken before ROLLBACK, which would replace SQLite's message and code.
  Problem problem = Failure();
  Exec("ROLLBACK");
  return problem;
}

bool PrefsDatabase::HasTable() {
  // A failed query gives no text, which compares unequal to "1" and counts as no table.
  return SingleText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") ==
         std::optional<std::string>("1");
}

PrefsDatabase::Problem PrefsDatabase::ReadRows(PrefsMap& values) {
  sqlite3_stmt* stmt = nullptr;
  // A missing table or column fails here with SQLITE_ERROR, which is not a broken file to
  // IsBroken, so Open leaves it where it is.
  if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
    return Failure("unknown schema: " + Error());
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    if (auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
      values.insert_or_assign(key, ReadValue(stmt));
  // The loop ends at SQLITE_DONE or at an error; rows read before an error are cleared by Open.
  Problem problem = rc == SQLITE_DONE ? Problem{} : Failure();
  sqlite3_finalize(stmt);
  return problem;
}

std::optional<std::string> PrefsDatabase::SingleText(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  std::optional<std::string> text;
  if (sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    auto column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Copied now, since finalize frees the column's memory. A NULL column gives an empty string,
    // to keep it apart from a failed statement.
    text = column ? column : "";
  }
  // A failed statement's finalize keeps its error for Failure().
  sqlite3_finalize(stmt);
  return text;
}

std::string PrefsDatabase::Error() const {
  return sqlite3_errmsg(_db);
}

PrefsDatabase::Problem PrefsDatabase::Failure(std::string text) const {
  // Reads the connection's latest error, so it must be called before another statement runs.
  return {text.empty() ? Error() : std::move(text), sqlite3_extended_errcode(_db)};
}

PrefsDatabase::Problem PrefsDatabase::Prepare() {
  auto prepare = [this](const char* sql, sqlite3_stmt*& stmt) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    // Preparing also proves that the table has both columns.
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
  };
  if (prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", _upsert) &&
      prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _clear))
    return {};
  return Failure("unknown schema: " + Error());
}

bool PrefsDatabase::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A change of journal mode meeting another connection fails at once, without the busy wait.
bool PrefsDatabase::ExecWhileBusy(const char* sql) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(OpenBusyMs);
  while (!Exec(sql)) {
    // Only a lock is worth another try; other errors end the loop at once. The statement runs at
    // least once, whatever the deadline.
    if (!IsTransient(sqlite3_extended_errcode(_db)) || std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool PrefsDatabase::Write(bool clearAll, const std::unordered_set<std::string>& dirty,
                          const PrefsMap& values) {
  // BEGIN IMMEDIATE takes the write lock up front, so a busy file is noticed before any row
  // changes. The first step that fails skips the rest.
  bool ok = Exec("BEGIN IMMEDIATE") && WriteChanges(clearAll, dirty, values) && Exec("COMMIT");
  if (ok) return true;
  std::string problem = Error();
  // Autocommit is on when BEGIN failed or SQLite already rolled back by itself; a ROLLBACK would
  // then only fail.
  if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
  Log::Error(Describe(_file) + " could not be saved (" + problem + ")");
  return false;
}

bool PrefsDatabase::WriteChanges(bool clearAll, const std::unordered_set<std::string>& dirty,
                                 const PrefsMap& values) {
  // The clear must come before the keys, or it would delete the values just stored.
  if (clearAll && !StepOnce(_clear)) return false;
  for (const std::string& key : dirty) {
    auto it = values.find(key);
    // With dirty keys "a" and "b" and only "a" in values, "a" is stored and "b" is deleted.
    sqlite3_stmt* stmt = it == values.end() ? _delete : _upsert;
    // The key is parameter 1 in both statements; only _upsert has a parameter 2.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // An unusable value is the file's own row: it stays as it is.
    if (it != values.end() && !Bind(stmt, 2, it->second)) {
      sqlite3_reset(stmt);
      continue;
    }
    // Stopping here makes Write roll back, so the keys already stepped are not kept either.
    if (!StepOnce(stmt)) return false;
  }
  return true;
}

}  // namespace engine::detail
