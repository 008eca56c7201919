#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// The SQLite file behind a PrefsStore. Only PrefsStore uses it.
class PrefsDatabase {
 public:
  // Opens `file` and loads its values. A file that cannot be used is logged in one line, moved
  // aside and replaced by a fresh one; returns null when no usable file can be had.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsMap& values);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the changes in one transaction: clears the table first when `clearAll`, then stores
  // each dirty key's value from `values`, or deletes it when `values` lacks it.
  bool Write(bool clearAll, const std::unordered_set<std::string>& dirty, const PrefsMap& values);

 private:
  PrefsDatabase(std::filesystem::path file, sqlite3* db);
  // Returns an empty string on success, else what is wrong with the file.
  std::string Load(PrefsMap& values);
  std::string ReadRows(PrefsMap& values);
  std::string Prepare();
  bool Exec(const char* sql);
  // The first column of the first row as text, else the error message.
  std::string SingleText(const char* sql);
  std::string Error() const;
  bool WriteChanges(bool clearAll, const std::unordered_set<std::string>& dirty,
                    const PrefsMap& values);

  std::filesystem::path _file;
  sqlite3* _db;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _clear = nullptr;
};

}  // namespace engine::detail
