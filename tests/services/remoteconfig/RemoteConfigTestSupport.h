/*
 * Gives remote config tests a fixture that builds a manager inside a headless game runtime and
 * drives its fetch by hand. A test calls MakeManager, then PumpUntilFetched, and then checks the
 * manager's values or the captured log. Frames run only when the test asks for them, so a finished
 * fetch is handed over inside one of the pumped frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "support/GameRuntime.h"

namespace remoteconfigtest {

// A runtime with one manager to be, the log captured and no URL from the environment.
class RemoteConfigTest : public ::testing::Test {
 protected:
  // Cleared on both sides: before a test against a value inherited from the shell, after it
  // against one the test set.
  void SetUp() override { ::unsetenv("ZTR_REMOTE_CONFIG_URL"); }
  void TearDown() override { ::unsetenv("ZTR_REMOTE_CONFIG_URL"); }

  services::RemoteConfigManager& MakeManager(
      const std::string& url,
      const std::shared_ptr<services::RemoteConfigDefaults>& defaults = {}) {
    auto& manager =
        engine::Object::Create("RemoteConfig")->AddComponent<services::RemoteConfigManager>();
    manager.SetConfigUrl(url);
    manager.SetDefaultValues(defaults ? defaults
                                      : std::make_shared<services::RemoteConfigDefaults>());
    manager.SetFetchLimits(2.0f, 1024);
    return manager;
  }

  static services::RemoteConfigService& ServiceOf(services::RemoteConfigManager& manager) {
    return dynamic_cast<services::RemoteConfigService&>(*manager.Service());
  }

  // Runs frames until the manager's fetch has been handed over, at most a few seconds.
  void PumpUntilFetched(services::RemoteConfigManager& manager) {
    // One frame runs before the first check, so a fetch that starts in that frame is seen as
    // running and the loop does not end early.
    runtime.Frame();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ServiceOf(manager).IsFetching() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      runtime.Frame();
    }
    ASSERT_FALSE(ServiceOf(manager).IsFetching()) << "the fetch never completed";
  }

  // Each text starts one captured line, in this order (other lines may come between).
  void ExpectLinesInOrder(std::initializer_list<std::string> starts) {
    // The iterator is shared by all starts and moves past each match, so one line cannot serve two
    // starts. With lines B, A and starts {A, B}, A matches the second line and B then fails at the
    // end.
    auto line = log.Lines().begin();
    for (const std::string& start : starts) {
      while (line != log.Lines().end() && line->Text.rfind(start, 0) != 0) ++line;
      ASSERT_NE(line, log.Lines().end()) << "missing, or out of order: " << start << "\n" << Dump();
      ++line;
    }
  }

  std::string Dump() const {
    std::string all;
    for (const auto& l : log.Lines()) all += "  " + l.Text + "\n";
    return all;
  }

  static void ExpectTableDefaults(const services::RemoteConfigManager& m) {
    EXPECT_EQ(m.OfferChestProgressIncreaseChance(), 30);
    EXPECT_EQ(m.store_button_color(), "00D900");
    EXPECT_EQ(m.bubble_speech(), "MISS ME!");
    EXPECT_EQ(m.sign_speech(), "LOOSER!");
    EXPECT_EQ(m.store_reward(), 1000);
    EXPECT_EQ(m.level_balls(), 6);
    EXPECT_EQ(m.money_for_level(), 100);
    EXPECT_EQ(m.level_funnel_id(), 0);
    EXPECT_TRUE(m.internet_window_active());
    EXPECT_EQ(m.inter_timer(), 30);
  }

  // Declared before the log, so it is built first and destroyed after the capture.
  testsupport::GameRuntime runtime;
  engine::LogCapture log;
};

}  // namespace remoteconfigtest
