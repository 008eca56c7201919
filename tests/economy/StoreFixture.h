#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/PrefsStore.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace economytest {

// A runtime and a fresh preference store on SQLite in a temporary directory.
class StoreFixture : public ::testing::Test {
 protected:
  std::string File() const { return runtime.PrefsFile().string(); }
  // What a crash right now would leave: the file as last flushed, read by its own store.
  std::unique_ptr<engine::PrefsStore> OnDisk() const {
    return std::make_unique<engine::PrefsStore>(File());
  }
  // The next launch of the game.
  void Relaunch() {
    engine::Prefs::Save();
    runtime.Replace<engine::PrefsStore>(File());
  }

  testsupport::TempDir dir;
  testsupport::GameRuntime runtime;
};

}  // namespace economytest
