// Stores any value under one key of a preference file, then reads it back every way the game
// does: the typed and checked reads, and the Base64 integer arrays. The first byte picks the
// SQLite type of the stored value, the rest is its content.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "core/storage/Base64.h"
#include "core/storage/IntArrayPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"

namespace {

constexpr const char* kKey = "ztr_items";

std::string& Dir() {
  static std::string dir;
  return dir;
}

const std::filesystem::path& File() {
  static const std::filesystem::path file = [] {
    // In memory where the system offers it: every input opens and syncs the file.
    std::string& dir = Dir();
    dir = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    dir += "/ztr-fuzz-prefs-XXXXXX";
    if (!mkdtemp(dir.data())) abort();
    std::atexit([] { std::filesystem::remove_all(Dir()); });
    std::filesystem::path path = std::filesystem::path(dir) / engine::PrefsStore::FileName;
    engine::PrefsStore{path}.Save();  // Our schema, once.
    return path;
  }();
  return file;
}

// Replaces the key's row with the fuzzed value, through a connection of its own.
void Store(const std::uint8_t* data, std::size_t size) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open(File().c_str(), &db) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2)", -1, &stmt, nullptr) !=
          SQLITE_OK)
    abort();
  sqlite3_bind_text(stmt, 1, kKey, -1, SQLITE_STATIC);
  const std::uint8_t type = size ? data[0] % 4 : 0;
  const std::uint8_t* body = size ? data + 1 : data;
  const std::size_t bytes = size ? size - 1 : 0;
  std::int64_t integer = 0;
  double real = 0;
  std::memcpy(&integer, body, std::min(bytes, sizeof integer));
  std::memcpy(&real, body, std::min(bytes, sizeof real));
  switch (type) {
    case 0:
      sqlite3_bind_text(stmt, 2, reinterpret_cast<const char*>(body), static_cast<int>(bytes),
                        SQLITE_STATIC);
      break;
    case 1:
      sqlite3_bind_int64(stmt, 2, integer);
      break;
    case 2:
      sqlite3_bind_double(stmt, 2, real);
      break;
    default:
      sqlite3_bind_blob(stmt, 2, body, static_cast<int>(bytes), SQLITE_STATIC);
      break;
  }
  sqlite3_step(stmt);  // A NaN binds as NULL, which the table refuses: the old row stays.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  Store(data, size);
  engine::Runtime runtime;
  engine::PrefsStore& store = runtime.Add<engine::PrefsStore>(File());
  store.GetInt(kKey, 1);
  store.GetFloat(kKey, 1);
  store.GetString(kKey, "x");
  store.Read("Fuzz", kKey, 0, {.Min = 0, .Max = 9});
  store.Read("Fuzz", kKey, 0.5f, {.Min = 0.0f, .Max = 1.0f});
  std::vector<std::int32_t> values = core::IntArrayPrefs::GetIntArray(kKey);
  // What reads back as an array writes back as the same text.
  core::IntArrayPrefs::SetIntArray(kKey, values);
  if (!values.empty() && core::IntArrayPrefs::GetIntArray(kKey) != values) abort();
  auto decoded = core::Base64::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (decoded && core::Base64::Decode(core::Base64::Encode(*decoded)) != decoded) abort();
  return 0;
}
