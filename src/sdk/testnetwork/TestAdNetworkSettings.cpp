/*
 * Checks the test ad network's tuning and changes it from text, so that only values that pass the
 * check are taken over. An override string is split at commas, each key is looked up in a table of
 * setters, and the setters write to a copy. The copy goes through the same range check that runs
 * when the asset loads, then replaces the tuning in one step. Errors come back as text, and an
 * empty string means success.
 */
#include "sdk/testnetwork/TestAdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace sdk {
namespace {

// Takes the whole text or fails: "0.5x" and an empty text are refused, and so is a leading space,
// which from_chars does not skip. A failed call may still have written to out, as "0.5x" does.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part, so a stray
// separator reaches the caller as a bad item.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool ParseCodes(std::string_view text, std::vector<int>& out) {
  std::vector<int> codes;
  for (std::string_view part : Split(text, '/')) {
    int code = 0;
    if (!ParseNumber(part, code)) return false;
    codes.push_back(code);
  }
  // Reached only when every code has parsed, so a bad list such as "204/x" leaves out as it was.
  out = std::move(codes);
  return true;
}

bool ParseRange(std::string_view text, float& min, float& max) {
  const size_t dots = text.find("..");
  // Without ".." the one number is both ends: "0.01" gives a fixed revenue of 0.01.
  if (dots == std::string_view::npos) return ParseNumber(text, min) && ParseNumber(text, max);
  return ParseNumber(text.substr(0, dots), min) && ParseNumber(text.substr(dots + 2), max);
}

bool IsChance(float value) {
  return value >= 0 && value <= 1;
}
bool IsDuration(float value) {
  return std::isfinite(value) && value >= 0;
}

}  // namespace

std::string TestAdNetworkTuning::Check() const {
  if (!IsChance(Fill)) return "fill must be between 0 and 1";
  if (!IsChance(DisplayFail)) return "display-fail must be between 0 and 1";
  if (!IsChance(RevenueUnknown)) return "revenue-unknown must be between 0 and 1";
  if (!IsDuration(Latency)) return "latency must be 0 or more seconds";
  if (!IsDuration(InterstitialCloseAfter)) return "close-after must be 0 or more seconds";
  if (!IsDuration(RewardedLength)) return "video-length must be 0 or more seconds";
  if (!IsDuration(BannerRefresh) || BannerRefresh < 1) return "banner-refresh must be 1 s or more";
  // Written as a negated condition so that NaN, which fails every comparison, is refused too. A
  // finite maximum also bounds the minimum.
  if (!(RevenueMin >= 0 && RevenueMin <= RevenueMax && std::isfinite(RevenueMax)))
    return "revenue must be MIN..MAX with 0 <= MIN <= MAX";
  if (ErrorCodes.empty()) return "errors needs at least one code";
  return {};
}

std::string TestAdNetworkTuning::Apply(std::string_view overrides) {
  if (overrides.empty()) return {};
  // The setters below hold references into this copy. Returning early with an error drops it,
  // along with any items already applied.
  TestAdNetworkTuning next = *this;
  using Setter = std::function<bool(std::string_view)>;
  const std::map<std::string_view, Setter> setters = {
      {"fill", [&](std::string_view v) { return ParseNumber(v, next.Fill); }},
      {"latency", [&](std::string_view v) { return ParseNumber(v, next.Latency); }},
      {"errors", [&](std::string_view v) { return ParseCodes(v, next.ErrorCodes); }},
      {"display-fail", [&](std::string_view v) { return ParseNumber(v, next.DisplayFail); }},
      {"revenue",
       [&](std::string_view v) { return ParseRange(v, next.RevenueMin, next.RevenueMax); }},
      {"revenue-unknown", [&](std::string_view v) { return ParseNumber(v, next.RevenueUnknown); }},
      {"close-after",
       [&](std::string_view v) { return ParseNumber(v, next.InterstitialCloseAfter); }},
      {"video-length", [&](std::string_view v) { return ParseNumber(v, next.RewardedLength); }},
      {"banner-refresh", [&](std::string_view v) { return ParseNumber(v, next.BannerRefresh); }},
      {"country",
       [&](std::string_view v) {
         next.CountryCode = v;
         // The length is tested here because Check does not look at the country. An empty value is
         // refused too.
         return v.size() == 2;
       }},
  };
  for (std::string_view item : Split(overrides, ',')) {
    const size_t equals = item.find('=');
    const std::string_view key = item.substr(0, equals);
    auto setter = setters.find(key);
    if (setter == setters.end()) return "unknown setting '" + std::string(key) + "'";
    // The missing '=' must be tested first: npos + 1 wraps to 0 and would pass the whole item as
    // the value.
    if (equals == std::string_view::npos || !setter->second(item.substr(equals + 1)))
      return "bad value for " + std::string(key);
  }
  // Checked once after all items, so the order of "revenue" and other keys does not matter, and a
  // repeated key counts with its last value.
  if (std::string problem = next.Check(); !problem.empty()) return problem;
  *this = std::move(next);
  return {};
}

void TestAdNetworkSettings::OnLoaded() {
  // One bad value resets the whole tuning, valid fields included, while the Overlay and Banner
  // references stay.
  if (std::string problem = Tuning.Check(); !problem.empty()) {
    engine::Log::Error("Asset " + Key() + ": Tuning: " + problem + "; using the defaults");
    Tuning = {};
  }
}

}  // namespace sdk
