/*
 * Checks the way of analytics events from a recorder, through its outbox on disk, to a collector
 * listening on the loopback interface. The tests record numbered events, wait for delivery with a
 * time limit, and compare what the collector got with what was recorded. They cover normal
 * delivery, outages with retries, an outbox that overflows while no URL is set, and an outbox file
 * that cannot be opened as a database. Sending goes on while the test thread sleeps, so results
 * are polled for and not read straight after a call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsRecorder.h"
#include "support/LoopbackCollector.h"
#include "support/TestSupport.h"

namespace {

using namespace std::chrono_literals;
using services::AnalyticsRecorder;
using services::AnalyticsRecorderOptions;
using testsupport::LoopbackCollector;

// Options with waits of milliseconds, so that retries fit into a test. An empty url gives a
// recorder that only stores events, and maxEvents bounds how many the outbox holds.
AnalyticsRecorderOptions Fast(const std::string& url, std::int64_t maxEvents = 10000) {
  AnalyticsRecorderOptions o;
  o.MaxEvents = maxEvents;
  o.Upload.Url = url;
  o.Upload.BatchSize = 7;
  o.Upload.SendInterval = 10ms;
  o.Upload.RetryFirst = 20ms;
  o.Upload.RetryCap = 80ms;
  o.Upload.Limits.TimeoutMs = 2000;
  return o;
}

// Makes each event predictable from its index: even ones go to "eventlog", odd ones to "metrics",
// and level_number is the index plus one. ExpectWholeSession rebuilds the same values, so the two
// must change together.
void RecordSession(AnalyticsRecorder& recorder, int count) {
  for (int i = 0; i < count; ++i)
    recorder.Record(i % 2 ? "metrics" : "eventlog", "level_start",
                    {{"level_number", std::int64_t{i + 1}}, {"level_name", std::string("[l]")}});
}

// Polls every 5 ms and returns false once the timeout has passed, so a delivery that never comes
// fails its assertion instead of hanging the run.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The events as the collector got them: in session order, each id once, parameters in order.
void ExpectWholeSession(const std::vector<nlohmann::ordered_json>& events,
                        const std::string& session, int count) {
  ASSERT_EQ(events.size(), static_cast<std::size_t>(count));
  std::set<std::string> ids;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i]["session"], session);
    EXPECT_EQ(events[i]["seq"], i + 1);
    EXPECT_EQ(events[i]["service"], i % 2 ? "metrics" : "eventlog");
    // Comparing the dumped text, not the values, also checks that the parameters kept their order.
    EXPECT_EQ(events[i]["params"].dump(),
              "{\"level_number\":" + std::to_string(i + 1) + ",\"level_name\":\"[l]\"}");
    ids.insert(events[i]["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), events.size()) << "duplicate ids";
}

TEST(AnalyticsDeliveryTest, ACollectorReceivesEverySessionEventInOrderOnce) {
  testsupport::TempDir dir;
  LoopbackCollector collector;
  AnalyticsRecorder recorder(dir.Path(), Fast(collector.Url()));
  RecordSession(recorder, 40);
  recorder.Flush();
  ASSERT_TRUE(collector.WaitForEvents(40, 5s));
  ASSERT_TRUE(WaitFor([&] { return recorder.Outbox()->Count() == 0; }));
  ExpectWholeSession(collector.Events(), recorder.Session(), 40);
  // 40 events at 7 to a batch need at least 6 batches: five full ones and one of 5. Events may
  // also go out before a batch is full, so there is no upper limit here.
  EXPECT_GE(collector.Batches(), 6) << "batches are at most BatchSize events";
  EXPECT_TRUE(WaitFor([&] { return recorder.Status().DeliveredBatches == collector.Batches(); }));
}

TEST(AnalyticsDeliveryTest, EventsWaitWhileTheCollectorIsDownAndArriveWhenItReturns) {
  struct Outage {
    const char* Name;
    std::function<void(LoopbackCollector&)> Down;
    std::function<void(LoopbackCollector&)> Up;
  };
  const std::vector<Outage> outages = {
      {"refused", [](auto& c) { c.Stop(); }, [](auto& c) { c.Start(); }},
      {"server error", [](auto& c) { c.SetStatus(503); }, [](auto& c) { c.SetStatus(200); }},
  };
  for (const Outage& outage : outages) {
    SCOPED_TRACE(outage.Name);
    testsupport::TempDir dir;
    LoopbackCollector collector;
    // The collector goes down before the recorder exists, so that not one event can slip through
    // early.
    outage.Down(collector);
    engine::LogCapture log;
    {
      AnalyticsRecorder recorder(dir.Path(), Fast(collector.Url()));
      RecordSession(recorder, 20);
      recorder.Flush();
      // The backoff doubles from its first wait and then stays at its cap.
      ASSERT_TRUE(WaitFor([&] { return recorder.Uploader()->Backoff() == 80ms; }));
      EXPECT_EQ(recorder.Status().Waiting, 20);
      EXPECT_EQ(recorder.Status().BackoffMs, 80);
      EXPECT_TRUE(collector.Events().empty());
      outage.Up(collector);
      ASSERT_TRUE(collector.WaitForEvents(20, 5s));
      ASSERT_TRUE(WaitFor([&] { return recorder.Outbox()->Count() == 0; }));
      ExpectWholeSession(collector.Events(), recorder.Session(), 20);
      EXPECT_EQ(recorder.Uploader()->Backoff(), 0ms);
    }
    // The backoff reached its 80 ms cap, by way of 20 and 40, so there were several failed
    // attempts behind this one line.
    EXPECT_EQ(log.Count("failed"), 1) << "one line per outage, not one per retry";
    EXPECT_TRUE(log.Contains("Analytics: the collector takes events again"));
  }
}

TEST(AnalyticsDeliveryTest, AFullOutboxDropsTheOldestAndTheCollectorIsToldHowMany) {
  testsupport::TempDir dir;
  engine::LogCapture log;
  {
    AnalyticsRecorder offline(dir.Path(), Fast("", 10));
    // 25 events into room for 10 drop the first 15 and leave sequences 16 to 25.
    RecordSession(offline, 25);
    std::this_thread::sleep_for(50ms);
    const services::AnalyticsDeliveryStatus status = offline.Status();
    EXPECT_EQ(status.Waiting, 10) << "without a URL events stay, up to the bound";
    EXPECT_EQ(status.Dropped, 15);
    EXPECT_TRUE(status.Url.empty());
    const auto kept = offline.Waiting(100);
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().Sequence, 16);
    EXPECT_EQ(kept.back().Sequence, 25);
  }
  EXPECT_EQ(log.Count("is full"), 1);
  LoopbackCollector collector;
  // Opens the same folder after the offline recorder has closed, so it takes over the ten stored
  // events and the count of 15 dropped ones. That count returns to 0 once the collector has been
  // told.
  AnalyticsRecorder online(dir.Path(), Fast(collector.Url(), 10));
  ASSERT_TRUE(collector.WaitForEvents(10, 5s));
  ASSERT_TRUE(WaitFor([&] { return online.Outbox()->Dropped() == 0; }));
  EXPECT_EQ(collector.Dropped(), 15);
  EXPECT_EQ(collector.Events().front()["seq"], 16);
}

TEST(AnalyticsDeliveryTest, AnOutboxThatIsNotADatabaseIsSetAsideAndANewOneKeepsEvents) {
  testsupport::TempDir dir;
  const auto file = dir.Path() / services::AnalyticsOutbox::FileName;
  std::ofstream(file) << "not a database, just some text that fills the first page";
  engine::LogCapture log;
  AnalyticsRecorder recorder(dir.Path(), Fast(""));
  EXPECT_EQ(log.Count("is unusable"), 1);
  ASSERT_TRUE(recorder.IsWorking());
  EXPECT_TRUE(recorder.Record("metrics", "daily_reward", {{"number", std::int64_t{1}}}));
  EXPECT_EQ(recorder.Outbox()->Count(), 1);
  int aside = 0;
  // The comparison adds 1 for each file whose name contains ".corrupt-", so exactly one file may
  // have been set aside.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_EQ(aside, 1);
}

}  // namespace
