#pragma once

#include "engine/core/Ref.h"

namespace economy {

class WalletUI;

// Raised on an entity of its own whenever a wallet's amount is set; gone at the end of the
// frame. Every coin label redraws when one exists.
struct CurrencyChangedSignal {};

// Lets the wallet UI system reach a coin label.
struct WalletUIView {
  engine::Ref<WalletUI> View;
};

}  // namespace economy
