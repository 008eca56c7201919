#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace services {

// Colours its object's UI image with the remote store_button_color whenever enabled.
class ImageColorFromRemoteConfig : public engine::Behaviour {
 public:
  void OnEnable() override;
};

// "#RRGGBB" or "#RRGGBBAA" (hexadecimal, either case); nothing for any other text.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace services
