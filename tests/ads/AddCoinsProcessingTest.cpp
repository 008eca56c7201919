/*
 * Checks that coin grants queued by finished ads reach the player's wallet, the preference store
 * and the analytics log. The fixture seeds a stored balance, loads the wallets from it and adds
 * both coin systems behind the dispatcher; each test queues actions with Grant, runs frames and
 * reads the results.
 */
#include <gtest/gtest.h>

#include "ads/AdActions.h"
#include "ads/AddCoinsProcessing.h"
#include "ads/AdsTestSupport.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/platform/PrefsStore.h"

namespace {

struct AddCoinsTest : ::testing::Test, adstest::AdsWorld {
  std::shared_ptr<economy::WalletsFacade> wallets;

  AddCoinsTest() {
    // Written before Load so the wallet starts at 10, which the expected totals build on.
    engine::Prefs::SetInt("c_wallet_0", 10);
    wallets = std::make_shared<economy::WalletsFacade>(3, World);
    wallets->Load();
    Systems.Add<ads::AddCoinsProcessing>().Add<ads::AddCoinsDailyRewardProcessing>();
    Systems.Inject<economy::WalletsFacade>(wallets);
    Systems.Init();
  }
};

TEST_F(AddCoinsTest, AllGrantsOfAFramePayOutWithOneReportPerPlacement) {
  Grant(std::make_shared<ads::AddCoins>(50));
  Grant(std::make_shared<ads::AddCoins>(100));
  Grant(std::make_shared<ads::AddCoinsDailyReward>(30));
  Frame();
  // 10 + 50 + 100 + 30 = 190. The two shop grants share one report, and no signal outlives the
  // frame.
  EXPECT_EQ(wallets->Player().Amount(), 190);
  EXPECT_EQ(engine::Prefs::GetInt("c_wallet_0"), 190);
  EXPECT_EQ(WatchReports("get_coins_shop"), 1);
  EXPECT_EQ(WatchReports("get_coins_daily_reward"), 1);
  EXPECT_EQ(CountOf<game::AddCoinsSignal>(), 0);
  EXPECT_EQ(CountOf<game::AddCoinsDailyRewardSignal>(), 0);
  EXPECT_EQ(wallets->RoundReward().Amount(), 0);
}

TEST_F(AddCoinsTest, AFrameWithoutGrantsPaysAndReportsNothing) {
  Frame();
  Grant(std::make_shared<ads::AddCoinsDailyReward>(30));
  Frame();
  // A further frame must not pay the same grant again: 10 + 30 stays 40.
  Frame();
  EXPECT_EQ(wallets->Player().Amount(), 40);
  EXPECT_EQ(WatchReports("get_coins_daily_reward"), 1);
  EXPECT_EQ(WatchReports("get_coins_shop"), 0);
}

}  // namespace
