/*
 * Serves preferences from an in-memory map and writes to the SQLite file only on Save. Setters and
 * deletes change the map and note the key in the dirty set; Save hands the database that set, the
 * clear flag and the map, and drops the notes once the write succeeds. Getters turn a missing key
 * or another type into the default silently, while Read also checks a range and logs what was
 * wrong.
 */
#include "engine/platform/PrefsStore.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/PrefsDatabase.h"

namespace engine {

namespace {

std::string Number(int value) {
  return std::to_string(value);
}

// The shortest text that reads back as the same float.
std::string Number(float value) {
  // 0.1f comes out as 0.1 here; widened to double first it would print as 0.10000000149011612,
  // hence the separate overload.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A stored text as one short log-safe quote.
std::string Quote(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  // Control bytes become '?' so a stored newline cannot split the log line. The cast matters where
  // char is signed: UTF-8 bytes from 0x80 up would be negative and pass for control bytes.
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i)
    quoted += static_cast<unsigned char>(text[i]) < 0x20 ? '?' : text[i];
  return quoted + (text.size() > kShown ? "...\"" : "\"");
}

std::string Number(double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A value no type of the store holds, with why.
std::string Describe(const PrefsUnusable& value) {
  switch (value.What) {
    case PrefsUnusable::Kind::Integer:
      return "the integer " + std::to_string(value.Integer) + ", beyond 32 bits";
    case PrefsUnusable::Kind::Number:
      return "the number " + Number(value.Number) + ", beyond a float's range";
    case PrefsUnusable::Kind::Blob:
      return "a blob of " + std::to_string(value.Bytes) + " bytes";
    case PrefsUnusable::Kind::Null:
      break;
  }
  return "NULL";
}

// What a read found, in the words of its log line; every kind of stored value has its words here.
std::string Describe(const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "the integer " + Number(*i);
  if (const float* f = std::get_if<float>(&value)) return "the float " + Number(*f);
  if (const auto* unusable = std::get_if<PrefsUnusable>(&value)) return Describe(*unusable);
  // std::get throws on a wrong alternative; the three tests above leave only the string, so a new
  // alternative of PrefsValue needs its own test before this line.
  return "the text " + Quote(std::get<std::string>(value));
}

template <class T>
constexpr const char* kTypeName = std::is_same_v<T, int> ? "an integer" : "a float";

// Why `value` is no good for `range`, or empty when it is. The store holds no NaN.
template <class T>
std::string OutOfRange(T value, const PrefsRange<T>& range) {
  // Both bounds are inclusive: 5 against 0 to 3 gives "5, above 3". An infinite float fails even
  // the default range.
  if (value < range.Min) return Number(value) + ", below " + Number(range.Min);
  if (value > range.Max) return Number(value) + ", above " + Number(range.Max);
  return {};
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
  // Open gets the member path, since `file` has been moved from. A null result leaves the store
  // working in memory, and File() still returns the path.
  _db = detail::PrefsDatabase::Open(_file, _values);
}

// Defined where PrefsDatabase is complete, because the unique_ptr member must be able to delete
// it.
PrefsStore::~PrefsStore() = default;

void PrefsStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
  // The file cannot hold a NaN; taking one would fail every later save.
  if (std::isnan(value)) {
    Log::Error("Preference store: \"" + key + "\" cannot keep nan; it keeps its previous value");
    return;
  }
  Set(key, value);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  // No conversion between types: a key set to 2.0f gives the default here.
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : defaultValue;
}

template <class T>
T PrefsStore::Read(std::string_view owner, const std::string& key, T defaultValue,
                   PrefsRange<T> range) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  // An empty problem means the value is good. The text "abc" read as an int gives: the text "abc",
  // not an integer. An unusable value gets no such ending, as its description already says why.
  std::string problem = value ? OutOfRange(*value, range)
                        : std::holds_alternative<PrefsUnusable>(it->second)
                            ? Describe(it->second)
                            : Describe(it->second) + ", not " + kTypeName<T>;
  if (problem.empty()) return *value;
  Log::Error(std::string(owner) + ": stored \"" + key + "\" is " + problem + "; it reads as " +
             Number(defaultValue));
  return defaultValue;
}

// The template's body is visible only here, so another T needs its own line, a Number overload and
// a fitting kTypeName.
template int PrefsStore::Read(std::string_view, const std::string&, int, PrefsRange<int>) const;
template float PrefsStore::Read(std::string_view, const std::string&, float,
                                PrefsRange<float>) const;

bool PrefsStore::HasKey(const std::string& key) const {
  // Also true for an unusable value, although the getters return their default for it.
  return _values.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
  // A key that was not there leaves nothing to save.
  if (_values.erase(key) > 0) _dirty.insert(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  // The clear covers all earlier changes; keys set afterwards gather in _dirty again and go to
  // Write beside the flag.
  _dirty.clear();
  _clearAll = true;
}

bool PrefsStore::Save() {
  // Returning before the two resets is what keeps a failed write pending. Without a database the
  // changes are just forgotten and the save counts as done.
  if (_db && HasPendingChanges() && !_db->Write(_clearAll, _dirty, _values)) return false;
  _dirty.clear();
  _clearAll = false;
  return true;
}

void PrefsStore::Set(const std::string& key, PrefsValue value) {
  // Replaces the type along with the value, and marks the key dirty even when the value is the
  // same.
  _values.insert_or_assign(key, std::move(value));
  _dirty.insert(key);
}

template <class T>
const T* PrefsStore::Find(const std::string& key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace engine
