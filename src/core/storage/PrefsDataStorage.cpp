#include "core/storage/PrefsDataStorage.h"

#include "engine/platform/PrefsStore.h"

namespace core {

void PrefsDataStorage::SetFloat(const std::string& key, float value) {
  engine::Prefs::SetFloat(key, value);
}

float PrefsDataStorage::GetFloat(const std::string& key, float defaultValue) {
  return engine::Prefs::GetFloat(key, defaultValue);
}

void PrefsDataStorage::SetInt(const std::string& key, int value) {
  engine::Prefs::SetInt(key, value);
}

int PrefsDataStorage::GetInt(const std::string& key, int defaultValue) {
  return engine::Prefs::GetInt(key, defaultValue);
}

void PrefsDataStorage::SetString(const std::string& key, const std::string& value) {
  engine::Prefs::SetString(key, value);
}

std::string PrefsDataStorage::GetString(const std::string& key, const std::string& defaultValue) {
  return engine::Prefs::GetString(key, defaultValue);
}

void PrefsDataStorage::Save() {
  engine::Prefs::Save();
}

}  // namespace core
