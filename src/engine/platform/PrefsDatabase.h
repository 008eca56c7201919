#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// The SQLite file behind a PrefsStore. Only PrefsStore uses it.
class PrefsDatabase {
 public:
  // Opens `file` and loads its values, making the schema in a fresh file. A file SQLite finds
  // is no database or is malformed is logged in one line, moved aside and replaced by a fresh
  // one; any other file that cannot be used is logged and left alone. Returns null when no
  // usable file can be had.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsMap& values);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the changes in one transaction: clears the table first when `clearAll`, then stores
  // each dirty key's value from `values`, or deletes it when `values` lacks it.
  bool Write(bool clearAll, const std::unordered_set<std::string>& dirty, const PrefsMap& values);

 private:
  // What is wrong with the file (empty text when nothing is) and SQLite's code for it.
  struct Problem {
    std::string Text;
    int Code = 0;
  };

  PrefsDatabase(std::filesystem::path file, sqlite3* db);
  Problem Load(PrefsMap& values);
  // Makes the table in a file without it, unless the file is of a newer version; `version` is
  // then the file's schema version.
  Problem EnsureSchema(int& version);
  bool HasTable();
  Problem ReadRows(PrefsMap& values);
  Problem Prepare();
  bool Exec(const char* sql);
  bool ExecWhileBusy(const char* sql);
  // The first column of the first row as text; nothing when the statement fails.
  std::optional<std::string> SingleText(const char* sql);
  std::string Error() const;
  // The last failure, described by `text` or else by SQLite's message.
  Problem Failure(std::string text = {}) const;
  bool WriteChanges(bool clearAll, const std::unordered_set<std::string>& dirty,
                    const PrefsMap& values);

  std::filesystem::path _file;
  sqlite3* _db;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _clear = nullptr;
};

}  // namespace engine::detail
