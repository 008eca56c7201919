/*
 * Keeps the ad type, result and placement texts in one place, so that the code showing an ad and
 * the code reporting it cannot drift apart in spelling.
 */
#pragma once

#include <string_view>

namespace ads {

// Ad types and the placements requesters show ads with; analytics reports use the same texts.
namespace placements {
inline constexpr std::string_view Rewarded = "rewarded";
inline constexpr std::string_view Interstitial = "interstitial";
// The result the processing systems pass as the last argument of VideoAdsWatch.
inline constexpr std::string_view Watched = "watched";

// The placements start here; shop and daily reward grants have separate texts, so their reports
// can be told apart.
inline constexpr std::string_view GetCoinsShop = "get_coins_shop";
inline constexpr std::string_view GetCoinsDailyReward = "get_coins_daily_reward";
inline constexpr std::string_view GetAdditionalKeys = "get_additional_keys";
inline constexpr std::string_view GetAdditionalKeysDailyReward = "get_additional_keys_daily_reward";
inline constexpr std::string_view BonusLevelAdditionalCoins = "bonus_level_additional_coins";
inline constexpr std::string_view GetHealth = "get_health";
inline constexpr std::string_view GetBoxReward = "get_box_reward";
inline constexpr std::string_view SkipLevel = "skip_level";
inline constexpr std::string_view IncreaseChestProgress = "increase_chest_progress";
inline constexpr std::string_view AdOnNextLevel = "ad_on_next_level";
}  // namespace placements

}  // namespace ads
