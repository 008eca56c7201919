#include "engine/platform/PrefsStore.h"

#include "engine/platform/PrefsDatabase.h"

namespace engine {

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
  _db = detail::PrefsDatabase::Open(_file, _values);
}

PrefsStore::~PrefsStore() = default;

void PrefsStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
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

bool PrefsStore::HasKey(const std::string& key) const {
  return _values.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) _dirty.insert(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  _dirty.clear();
  _clearAll = true;
}

bool PrefsStore::Save() {
  if (_db && HasPendingChanges() && !_db->Write(_clearAll, _dirty, _values)) return false;
  _dirty.clear();
  _clearAll = false;
  return true;
}

void PrefsStore::Set(const std::string& key, PrefsValue value) {
  _values.insert_or_assign(key, std::move(value));
  _dirty.insert(key);
}

template <class T>
const T* PrefsStore::Find(const std::string& key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace engine
