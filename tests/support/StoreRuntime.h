#pragma once

// Header only: the platform it adds is linked by the tests that include it.

#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace testsupport {

namespace detail {
// A base, so the directory is made before the runtime and removed after it.
struct OwnDir {
  TempDir DataDir;
};
}  // namespace detail

// A TestRuntime with the platform's modules: the data directory and the preference store on
// SQLite in a temporary directory of its own, and a network the test scripts (reachable until
// it says otherwise) whose browser only records the addresses it is given.
class StoreRuntime : private detail::OwnDir, public TestRuntime {
 public:
  explicit StoreRuntime(const TestRuntimeOptions& options = {}) : TestRuntime(options) {
    Add<engine::DataPaths>(DataDir.Path());
    Add<engine::PrefsStore>(PrefsFile());
    auto reachability = std::make_unique<engine::ScriptedReachability>(true);
    auto browser = std::make_unique<engine::RecordingBrowser>();
    _reachability = reachability.get();
    _browser = browser.get();
    Add<engine::NetworkModule>(std::move(reachability), std::move(browser));
  }

  const std::filesystem::path& Dir() const { return DataDir.Path(); }
  std::filesystem::path PrefsFile() const { return Dir() / engine::PrefsStore::FileName; }
  engine::ScriptedReachability& Reachability() { return *_reachability; }
  engine::RecordingBrowser& Browser() { return *_browser; }

 private:
  engine::ScriptedReachability* _reachability = nullptr;
  engine::RecordingBrowser* _browser = nullptr;
};

}  // namespace testsupport
