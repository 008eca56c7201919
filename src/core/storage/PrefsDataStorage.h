#pragma once

#include "core/storage/IKVStorage.h"

namespace core {

// IKVStorage on the engine's preference store; it holds no state of its own.
class PrefsDataStorage final : public IKVStorage {
 public:
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void Save() override;
};

}  // namespace core
