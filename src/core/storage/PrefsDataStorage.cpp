#include "core/storage/PrefsDataStorage.h"

#include "engine/platform/PrefsStore.h"

namespace core {
namespace {

constexpr const char* kOwner = "PrefsDataStorage";

}  // namespace

void PrefsDataStorage::SetFloat(const std::string& key, float value) {
  engine::Prefs::SetFloat(key, value);
}

float PrefsDataStorage::GetFloat(const std::string& key, float defaultValue) {
  return engine::Prefs::GetFloat(key, defaultValue);
}

void PrefsDataStorage::SetInt(const std::string& key, int value) {
  engine::Prefs::SetInt(key, value);
}

// The checked read: a value of another type under an integer key is logged like any bad value.
// Floats stay unchecked, their owners check them (a stored progress must be finite).
int PrefsDataStorage::GetInt(const std::string& key, int defaultValue) {
  return engine::Prefs::Store().Read(kOwner, key, defaultValue);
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
