#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/Runtime.h"

namespace engine {

// A stored value the store cannot use as an int, float or text: an integer beyond 32 bits, a
// number beyond a float's range, a blob, a NULL. Its key reads as the default (a checked read
// says what was found) and the row stays in the file until the game writes that key.
struct PrefsUnusable {
  enum class Kind { Integer, Number, Blob, Null };
  Kind What = Kind::Null;
  long long Integer = 0;
  double Number = 0;
  std::size_t Bytes = 0;
  bool operator==(const PrefsUnusable&) const = default;
};

using PrefsValue = std::variant<int, float, std::string, PrefsUnusable>;
using PrefsMap = std::unordered_map<std::string, PrefsValue>;

namespace detail {
class PrefsDatabase;
}

// The bounds a stored number must keep to be used; by default any value of its type.
template <class T>
struct PrefsRange {
  T Min = std::numeric_limits<T>::lowest();
  T Max = std::numeric_limits<T>::max();
};

// A persistent map from string keys to int, float or string values, one type per key.
// Writes are visible to reads at once; Save() makes every pending change durable in one
// all-or-nothing transaction. A getter asked for another type than the key holds returns its
// default; a stored value that fits no type costs only its key (see PrefsUnusable). A NaN
// float is refused (logged). Main thread only. As a runtime's module it is the store game code
// uses (Prefs).
class PrefsStore final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Prefs;
  static constexpr const char* FileName = "prefs.sqlite";

  // A store that lives in memory only; Save() keeps nothing.
  PrefsStore();
  // Opens or creates the store in `file`. A file SQLite finds is no database or is malformed
  // is logged, moved aside and the store starts empty; a file that cannot be used for another
  // reason (in use, unreadable, of a schema not ours) is logged and left alone, and the store
  // stays in memory, as it does when even a fresh file cannot be made. A file of a newer
  // schema version is read and written as this version keeps it; its version stays.
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  void SetInt(const std::string& key, int value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // The checked read of a stored int or float: the value under `key` when it has type T and
  // lies in `range`, else `defaultValue`. A missing key reads as the default silently; any other
  // bad value does so after one error line from `owner` naming the key, what was found and the
  // default. The stored value is left as it is.
  template <class T>
  T Read(std::string_view owner, const std::string& key, T defaultValue,
         PrefsRange<T> range = {}) const;

  bool HasKey(const std::string& key) const;
  // Every key with its value, saved or not (for tools).
  const PrefsMap& Values() const { return _values; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Returns false when the write failed (logged); the changes then stay pending and the next
  // save tries again. A file locked by another process fails a save after a few milliseconds.
  bool Save();

  bool IsPersistent() const { return _db != nullptr; }
  bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }
  const std::filesystem::path& File() const { return _file; }

 private:
  void Set(const std::string& key, PrefsValue value);
  template <class T>
  const T* Find(const std::string& key) const;

  std::filesystem::path _file;
  PrefsMap _values;
  // Keys changed since the last save; a dirty key missing from _values was deleted.
  std::unordered_set<std::string> _dirty;
  bool _clearAll = false;
  std::unique_ptr<detail::PrefsDatabase> _db;
};

// The preference store game code uses: the current runtime's.
class Prefs {
 public:
  static PrefsStore& Store() { return Runtime::Current<PrefsStore>(); }

  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
  }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
