#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestSupport.h"

namespace economytest {

// A runtime and a fresh preference store on SQLite in a temporary directory.
class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() { engine::Prefs::Open(File()); }
  ~StoreFixture() override { engine::Prefs::Close(); }

  std::string File() const { return dir / engine::PrefsStore::FileName; }
  // What a crash right now would leave: the file as last flushed, read by its own store.
  std::unique_ptr<engine::PrefsStore> OnDisk() const {
    return std::make_unique<engine::PrefsStore>(File());
  }
  // The next launch of the game.
  void Relaunch() {
    engine::Prefs::Close();
    engine::Prefs::Open(File());
  }

  testsupport::TempDir dir;
  engine::Runtime runtime;
};

}  // namespace economytest
