#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/IAttributionSdk.h"

namespace sdk {

// The attribution SDK's settings as the scene sets them; it also receives the conversion data
// it asks for, when `getConversionData` is set.
class AttributionSettings final : public engine::Behaviour, public IConversionDataReceiver {
 public:
  std::string devKey;
  std::string appID;
  bool isDebug = false;
  bool getConversionData = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("devKey", &AttributionSettings::devKey);
    d.Field("appID", &AttributionSettings::appID);
    d.Field("isDebug", &AttributionSettings::isDebug);
    d.Field("getConversionData", &AttributionSettings::getConversionData);
  }

  void OnConversionData(const std::map<std::string, std::string>& data) override;
  void OnConversionDataFailed(std::string_view error) override;
};

}  // namespace sdk
