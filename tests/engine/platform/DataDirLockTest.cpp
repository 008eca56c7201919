/*
 * Checks that a data directory has one holder at a time, within a process and between processes,
 * and that a hold ends with its object or its process.
 */
#include "engine/platform/DataDirLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace {

TEST(DataDirLock, OneHoldAtATimeAndTheHoldEndsWithItsProcess) {
  testsupport::TempDir dir;
  {
    engine::DataDirLock first(dir.Path());
    ASSERT_TRUE(first.Held());
    engine::DataDirLock second(dir.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.HeldElsewhere());
  }
  EXPECT_TRUE(engine::DataDirLock(dir.Path()).Held());

  // A process killed while it holds the directory leaves it free.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    engine::DataDirLock held(dir.Path());
    char ok = held.Held() ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  // With the parent's write end closed, the read below ends instead of blocking if the child dies
  // early.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 1);
  EXPECT_TRUE(engine::DataDirLock(dir.Path()).HeldElsewhere());
  kill(child, SIGKILL);
  // Waiting makes sure the child is gone before the directory is tried again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(engine::DataDirLock(dir.Path()).Held());
}

}  // namespace
