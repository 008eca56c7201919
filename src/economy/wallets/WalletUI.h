#pragma once

#include <cstdint>
#include <string>

#include "economy/wallets/WalletType.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

namespace economy {

// A coin label of a screen: shows the amount of one wallet and redraws whenever any wallet
// changes or the UI is asked to refresh.
class WalletUI : public UICoreECS::AUIEntity {
 public:
  WalletType Wallet = WalletType::Player;
  engine::Ref<engine::Text> Text;

  template <class D>
  static void Describe(D& d) {
    d.Field("Wallet", &WalletUI::Wallet);
    d.Field("Text", &WalletUI::Text);
  }

  // Gives the label an entity of its own carrying its WalletUIView.
  void Init(ecs::World& world, ecs::Entity screen) override;
  virtual void DrawCoins(std::int32_t amount);

 protected:
  void SetLabel(std::string text);
};

// A coin label with a fixed text before the number ("+12"). A zero amount leaves the last
// text in place, so a reward that was just paid out still shows what it was.
class WalletUIWithPrefix : public WalletUI {
 public:
  std::string Prefix;

  template <class D>
  static void Describe(D& d) {
    WalletUI::Describe(d);
    d.Field("Prefix", &WalletUIWithPrefix::Prefix);
  }

  void DrawCoins(std::int32_t amount) override;
};

}  // namespace economy
