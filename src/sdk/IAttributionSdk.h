#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Receives the install's attribution (how the player came to the game).
class IConversionDataReceiver {
 public:
  virtual ~IConversionDataReceiver() = default;
  virtual void OnConversionData(const std::map<std::string, std::string>& data) = 0;
  virtual void OnConversionDataFailed(std::string_view error) = 0;
};

// The attribution SDK: set up once with the app's keys, then started.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetIsDebug(bool debug) = 0;
  // `receiver` may be null: no conversion data is asked for.
  virtual void Init(std::string_view devKey, std::string_view appId,
                    IConversionDataReceiver* receiver) = 0;
  virtual void Start() = 0;
};

// Writes what it is told to the log: "Attribution: debug true", "Attribution: init app <id>
// (conversion data asked)", "Attribution: start". The dev key is a secret and is not written.
class LogAttributionSdk final : public IAttributionSdk {
 public:
  void SetIsDebug(bool debug) override;
  void Init(std::string_view devKey, std::string_view appId,
            IConversionDataReceiver* receiver) override;
  void Start() override;
};

// Test double: remembers every call in order, e.g. "debug true", "init KEY APP receiver",
// "start".
class RecordingAttributionSdk final : public IAttributionSdk {
 public:
  void SetIsDebug(bool debug) override;
  void Init(std::string_view devKey, std::string_view appId,
            IConversionDataReceiver* receiver) override;
  void Start() override { Calls.emplace_back("start"); }

  std::vector<std::string> Calls;
};

}  // namespace sdk
