#pragma once

#include <string>

namespace core {

// Key-value storage of the game's persistent state. Getters return `defaultValue` for absent
// keys; Save() flushes pending writes to persistent storage.
class IKVStorage {
 public:
  virtual ~IKVStorage() = default;

  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void Save() = 0;
};

}  // namespace core
