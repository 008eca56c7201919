#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ads {
class AdActionStorage;
class IAdsService;
}  // namespace ads
namespace sdk {
class TestAdNetwork;
struct TestAdNetworkState;
}  // namespace sdk

namespace gameui {

// What the debug window shows for the ad network: the service in use, whether each kind of ad
// is ready, the granted actions waiting for the round and, where the desktop's test network
// serves the ads, its state unit by unit (the stand-in for a mediation debugger).
class AdNetworkPanel final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_panel", &AdNetworkPanel::_panel);
    d.Field("_text", &AdNetworkPanel::_text);
    d.Field("_closeButton", &AdNetworkPanel::_closeButton);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Show(bool shown);
  bool IsShown() const;
  static std::string Describe(const ads::IAdsService* service, const ads::AdActionStorage* queue,
                              const sdk::TestAdNetworkState* network = nullptr);
  static std::string Describe(const sdk::TestAdNetworkState& network);

 private:
  engine::Ref<engine::Object> _panel;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _closeButton;
  std::shared_ptr<ads::IAdsService> _service;
  std::shared_ptr<ads::AdActionStorage> _queue;
  std::shared_ptr<sdk::TestAdNetwork> _network;
  int _closeToken = 0;
};

}  // namespace gameui
