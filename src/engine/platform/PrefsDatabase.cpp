#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr int SchemaVersion = 1;

std::string Describe(const std::filesystem::path& file) {
  return "Preference store '" + file.string() + "'";
}

// A locked file belongs to a live process; it is not broken and must not be moved aside.
bool IsTransient(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file.string() + ".corrupt-" + stamp;
  std::filesystem::path aside = base;
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) return {};
  // The journal files belong to the broken file; keep them next to it, consistently named.
  for (const char* suffix : {"-wal", "-shm"}) {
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
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  return db;
}

// Reads one stored value; false when it is not something a store of ours writes.
bool ReadValue(sqlite3_stmt* row, PrefsValue& out) {
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(row, 1);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(v);
      return true;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(row, 1);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
      out = static_cast<float>(v);
      return true;
    }
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
      out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
      return true;
    }
    default:
      return false;
  }
}

void Bind(sqlite3_stmt* stmt, int index, const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(stmt, index, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

bool StepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file, sqlite3* db)
    : _file(std::move(file)), _db(db) {}

PrefsDatabase::~PrefsDatabase() {
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_finalize(_clear);
  sqlite3_close(_db);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   PrefsMap& values) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  int code = SQLITE_OK;
  std::string problem;
  if (std::filesystem::exists(file, ec)) {
    if (sqlite3* db = Connect(file, SQLITE_OPEN_READWRITE, code, problem)) {
      std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
      problem = store->Load(values);
      if (problem.empty()) return store;
      code = sqlite3_extended_errcode(db);
    }
    values.clear();
    if (IsTransient(code)) {
      Log::Error(Describe(file) + " is in use (" + problem +
                 "); preferences stay in memory this run");
      return nullptr;
    }
    std::filesystem::path aside = MoveAside(file, ec);
    if (ec) {
      Log::Error(Describe(file) + " cannot be read (" + problem + ") nor moved aside (" +
                 ec.message() + "); preferences stay in memory this run");
      return nullptr;
    }
    Log::Error(Describe(file) + " cannot be read (" + problem + "); moved it to '" +
               aside.string() + "' and starting with defaults");
  }
  if (sqlite3* db = Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code, problem)) {
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
    problem = store->Load(values);
    if (problem.empty()) return store;
  }
  values.clear();
  Log::Error(Describe(file) + " cannot be created (" + problem +
             "); preferences stay in memory this run");
  return nullptr;
}

std::string PrefsDatabase::Load(PrefsMap& values) {
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return Error();
  if (std::string check = SingleText("PRAGMA quick_check"); check != "ok")
    return "integrity check: " + check;
  std::string version = SingleText("PRAGMA user_version");
  if (version == "0" && SingleText("SELECT count(*) FROM sqlite_schema") == "0") {
    if (!Exec("BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
              "STRICT; PRAGMA user_version=1; COMMIT"))
      return Error();
    return Prepare();
  }
  if (version != std::to_string(SchemaVersion)) return "unknown schema version " + version;
  std::string problem = ReadRows(values);
  return problem.empty() ? Prepare() : problem;
}

std::string PrefsDatabase::ReadRows(PrefsMap& values) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
    return "unknown schema: " + Error();
  std::string problem;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    PrefsValue value;
    if (!key || !ReadValue(stmt, value)) {
      problem = "unreadable value for key '" + std::string(key ? key : "") + "'";
      break;
    }
    values.insert_or_assign(key, std::move(value));
  }
  if (problem.empty() && rc != SQLITE_DONE) problem = Error();
  sqlite3_finalize(stmt);
  return problem;
}

std::string PrefsDatabase::SingleText(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string text;
  if (sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  else
    text = Error();
  sqlite3_finalize(stmt);
  return text;
}

std::string PrefsDatabase::Error() const {
  return sqlite3_errmsg(_db);
}

std::string PrefsDatabase::Prepare() {
  auto prepare = [this](const char* sql, sqlite3_stmt*& stmt) {
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
  };
  if (prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", _upsert) &&
      prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _clear))
    return {};
  return "unknown schema: " + Error();
}

bool PrefsDatabase::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsDatabase::Write(bool clearAll, const std::unordered_set<std::string>& dirty,
                          const PrefsMap& values) {
  bool ok = Exec("BEGIN IMMEDIATE") && WriteChanges(clearAll, dirty, values) && Exec("COMMIT");
  if (ok) return true;
  std::string problem = Error();
  if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
  Log::Error(Describe(_file) + " could not be saved (" + problem + ")");
  return false;
}

bool PrefsDatabase::WriteChanges(bool clearAll, const std::unordered_set<std::string>& dirty,
                                 const PrefsMap& values) {
  if (clearAll && !StepOnce(_clear)) return false;
  for (const std::string& key : dirty) {
    auto it = values.find(key);
    sqlite3_stmt* stmt = it == values.end() ? _delete : _upsert;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values.end()) Bind(stmt, 2, it->second);
    if (!StepOnce(stmt)) return false;
  }
  return true;
}

}  // namespace engine::detail
