/*
 * Forks a writer that saves in a loop, kills it after a random delay and reopens the file, fifty
 * times on the same path. The child reports each finished save through a pipe, and the parent then
 * checks that the store holds one whole save, no older than the last report. The counter carries
 * on from round to round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestSupport.h"

namespace {

constexpr int KeysPerSave = 8;

// Runs in the forked child: saves ever larger values until killed, reporting each completed
// save through the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& file, int reportFd) {
  engine::PrefsStore store(file);
  for (int value = store.GetInt("counter", 0) + 1;; ++value) {
    store.SetInt("counter", value);
    store.SetFloat("half", value * 0.5f);
    store.SetString("text", std::to_string(value));
    // All keys of one save carry the same number, so a mix of two saves shows as a mismatch.
    for (int k = 0; k < KeysPerSave; ++k) store.SetInt("k" + std::to_string(k), value);
    if (!store.Save()) _exit(2);
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(3);
  }
}

// Kills the child after `delay` and returns the last value it reported as saved.
int KillAfter(const std::string& file, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(file, fds[1]);
  }
  // The parent must close its own write end, or the read loop below would never meet end of file.
  close(fds[1]);
  usleep(static_cast<useconds_t>(delay.count()));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  int last = 0;
  // Reports stay in the pipe after the child dies; the last one read is the newest.
  for (int value; read(fds[0], &value, sizeof value) == sizeof value;) last = value;
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited early";
  return last;
}

TEST(PrefsDurability, KilledWriterLosesNothingItSaved) {
  testsupport::TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 25000);

  int lastCompleted = 0;
  for (int round = 0; round < 50; ++round) {
    // A child killed before its first report gives 0, so max keeps the earlier floor.
    lastCompleted =
        std::max(lastCompleted, KillAfter(file, std::chrono::microseconds(delayUs(rng))));

    engine::LogCapture log;
    engine::PrefsStore store(file);
    ASSERT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
    int counter = store.GetInt("counter", 0);
    // One save may finish after the last report and before the kill.
    ASSERT_GE(counter, lastCompleted) << "round " << round;
    ASSERT_LE(counter, lastCompleted + 1) << "round " << round;
    ASSERT_EQ(store.GetFloat("half", 0), counter * 0.5f);
    ASSERT_EQ(store.GetString("text", ""), counter == 0 ? "" : std::to_string(counter));
    for (int k = 0; k < KeysPerSave; ++k)
      ASSERT_EQ(store.GetInt("k" + std::to_string(k), 0), counter) << "save was torn";
    // The next child continues from the stored counter, so that becomes the new floor.
    lastCompleted = counter;
  }
  EXPECT_GT(lastCompleted, 50);
}

}  // namespace
