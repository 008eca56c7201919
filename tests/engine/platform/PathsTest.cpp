/*
 * Checks how the data directory is chosen: an override first, else XDG_DATA_HOME, else a path
 * under HOME. Scoped guards change the environment, so each test leaves it as it was, and the
 * override test first puts a DataPaths into a live Runtime.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string, because the setenv below may invalidate the pointer that getenv gave.
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(Paths, DefaultFollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(engine::Paths::DefaultDataDir(), fs::path("/data/xdg/ztr"));
  }
  // Unset, empty and relative values are each passed over in favour of HOME.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    EXPECT_EQ(engine::Paths::DefaultDataDir(), fs::path("/home/player/.local/share/ztr"));
  }
}

TEST(Paths, OverrideIsCreatedOnDemandAndCanBeCleared) {
  engine::Runtime runtime;
  runtime.Add<engine::DataPaths>();
  testsupport::TempDir dir;
  fs::path data = dir.Path() / "nested" / "data";
  engine::Paths::SetDataDir(data);
  EXPECT_EQ(engine::Paths::DataDir(), data);
  EXPECT_TRUE(fs::is_directory(data));

  ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
  // An empty path clears the override.
  engine::Paths::SetDataDir({});
  EXPECT_EQ(engine::Paths::DataDir(), dir.Path() / "xdg" / "ztr");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "xdg" / "ztr"));
}

}  // namespace
