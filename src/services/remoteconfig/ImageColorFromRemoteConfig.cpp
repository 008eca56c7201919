/*
 * Turns hexadecimal colour text into channels from 0 to 1 and tints the object's Image with the
 * result. The setting is read once per enable, and text that does not parse leaves the image's
 * colour as it was.
 */
#include "services/remoteconfig/ImageColorFromRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string_view digits = text.substr(1);
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one channel: "D9" is 13 * 16 + 9 = 217, or about 0.85.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

void ImageColorFromRemoteConfig::OnEnable() {
  auto* image = GetComponent<engine::Image>();
  RemoteConfigManager* config = RemoteConfigManager::Instance();
  if (!image || !config) return;
  // The remote text carries no "#"; one there is a mistake and must fail.
  if (std::optional<engine::Color> color = ParseHtmlColor("#" + config->store_button_color())) {
    image->Color = *color;
    engine::Log::Info("COLOR SUCCESS");
  } else {
    engine::Log::Info("COLOR FAIL");
  }
}

}  // namespace services
