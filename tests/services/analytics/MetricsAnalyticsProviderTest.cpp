/*
 * Drives MetricsAnalyticsProvider with the calls a game makes and checks the rows that land in the
 * analytics outbox. A call goes from the provider to the metrics service, the event-log service or
 * both; the two services share one recorder, which writes to an outbox in the runtime's data
 * directory. Metrics rows are written at once, while event-log events are held until
 * CompleteDependencyCheck has been called, so the tests that expect event-log rows call it. The
 * count of level starts lives in Prefs and so outlasts a rebuilt provider.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "services/analytics/MetricsAnalyticsProvider.h"
#include "support/StoreRuntime.h"

namespace {

using services::AnalyticsOutbox;
using services::OutboxEvent;

// The game as the provider sees it: a slingshot and a level order of fixed length.
struct FixedGame final : services::IAnalyticsContext {
  // Tests change this through the shared game object to move the point where the level order
  // repeats; zero is one of the cases.
  int Levels = 10;
  std::string SelectedSlingshotName() const override { return "Slingshot_Wood"; }
  int CurrentNumOfLevels() const override { return Levels; }
};

// A provider over real services writing to an outbox in the runtime's data directory; the
// test reads the outbox back through a second connection, as the upload worker does.
class ProviderTest : public ::testing::Test {
 protected:
  ProviderTest() { Boot(); }

  // Doubles as a restart: called again in mid-test, it builds new services over the same directory
  // and Prefs, so whatever carries over must have been stored. The provider and the event log are
  // dropped first because both were built on the old recorder.
  void Boot() {
    provider.reset();
    eventLog.reset();
    recorder = std::make_shared<services::AnalyticsRecorder>(runtime.Dir(),
                                                             services::AnalyticsRecorderOptions{});
    eventLog = std::make_shared<services::EventLogService>(recorder);
    provider = std::make_unique<services::MetricsAnalyticsProvider>(
        game, std::make_shared<services::MetricsService>(recorder), eventLog);
  }

  std::vector<OutboxEvent> Rows() {
    auto outbox = AnalyticsOutbox::Open(runtime.Dir() / AnalyticsOutbox::FileName, 10000);
    // A batch of 1000 is far more than a test writes, so it holds the whole outbox in the order of
    // writing.
    return outbox->ReadBatch(1000);
  }

  void PlayFor(float seconds) {
    // Steps of 0.05 s make 2.5 s about fifty frames. The float sum may be off by a frame, but the
    // lengths used, 2.5 and 3.2, stay clear of a whole second, where one frame would change the
    // reported time.
    for (float t = 0; t < seconds; t += 0.05f) runtime.Frame(0.05f);
  }

  // Declared first and so destroyed last: the provider, the services and the recorder are gone
  // before the runtime whose directory they use.
  testsupport::StoreRuntime runtime;
  std::shared_ptr<FixedGame> game = std::make_shared<FixedGame>();
  std::shared_ptr<services::AnalyticsRecorder> recorder;
  std::shared_ptr<services::EventLogService> eventLog;
  std::unique_ptr<services::MetricsAnalyticsProvider> provider;
};

// The metrics row carries the connection as a bare JSON boolean. Its value depends on the network
// when the test runs, so the expected text asks the engine instead of fixing one.
std::string Connection() {
  return engine::Network::Reachable() ? "true" : "false";
}

TEST_F(ProviderTest, EachEventGoesToItsServiceWithItsParametersInOrder) {
  // Done before the ad call, so that the event-log row is written in its turn between the metrics
  // rows and not held back.
  eventLog->CompleteDependencyCheck({});
  provider->LevelStart(0, "[levels/level_01.json]", "regular");
  // The level lasts 2.5 s and is reported as "time":2, since the fraction is dropped.
  PlayFor(2.5f);
  provider->LevelFinish(0, "[levels/level_01.json]", "regular", false, 42);
  // One call gives two rows: metrics gets the result and the connection, the event log just the
  // type and the placement.
  provider->VideoAdsWatch("rewarded", "get_health", "watched");
  // The argument counts from zero and the report from one, so 2 goes out as 3, just as level 0
  // goes out as level_number 1.
  provider->DailyReward(2);
  const auto rows = Rows();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"metrics/level_start",
       R"({"level_number":1,"level_name":"[levels/level_01.json]","level_count":1,)"
       R"("level_diff":"regular","level_loop":1,"level_random":0})"},
      {"metrics/level_finish",
       R"({"level_number":1,"level_name":"[levels/level_01.json]","level_count":1,)"
       R"("level_diff":"regular","level_loop":1,"level_random":0,"result":"lose","time":2,)"
       R"("skin_name":"Slingshot_Wood","progress":42})"},
      {"metrics/video_ads_watch", R"({"ad_type":"rewarded","placement":"get_health",)"
                                  R"("result":"watched","connection":)" +
                                      Connection() + "}"},
      {"eventlog/video_ads_watch", R"({"ad_type":"rewarded","placement":"get_health"})"},
      {"metrics/daily_reward", R"({"number":3})"},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(rows[i].Service + "/" + rows[i].Name, expected[i].first);
    EXPECT_EQ(rows[i].Parameters, expected[i].second);
    // Sequence numbers start at 1 and run across both services, which gives their rows one common
    // order.
    EXPECT_EQ(rows[i].Sequence, static_cast<std::int64_t>(i + 1));
  }
}

TEST_F(ProviderTest, TheLevelCountStartsAtOneAndGrowsAcrossRestartsAndReplays) {
  provider->LevelStart(3, "[a]", "regular");
  // A replay of the same level counts as another start.
  provider->LevelStart(3, "[a]", "regular");
  EXPECT_EQ(engine::Prefs::GetInt("levels_starts"), 2);
  EXPECT_FALSE(engine::Prefs::Store().HasPendingChanges()) << "flushed at every start";
  Boot();
  // Two starts are already stored, so this one is number 3; the finish repeats that 3 without
  // raising it.
  provider->LevelStart(4, "[b]", "bonus");
  provider->LevelFinish(4, "[b]", "bonus", true, 100);
  std::vector<std::string> counts;
  // The key with its quotes and colon is 14 characters long, so the value starts 14 past the
  // match. One character is taken, which is enough for counts up to 9.
  for (const OutboxEvent& row : Rows())
    counts.push_back(row.Name + ":" +
                     row.Parameters.substr(row.Parameters.find("\"level_count\":") + 14, 1));
  EXPECT_EQ(counts, (std::vector<std::string>{"level_start:1", "level_start:2", "level_start:3",
                                              "level_finish:3"}));
}

TEST_F(ProviderTest, LoopsCountThroughTheLevelOrder) {
  struct Case {
    int Level, Levels;
    const char* Loop;
  };
  // The loop is the level index divided by the length in whole numbers, plus one, and the random
  // flag is set once the index reaches the length: 25 of 10 gives 2 + 1 = 3 with the flag at 1,
  // and 9 of 10 is still loop 1 with 0. A length of zero cannot be divided by; it reports loop 1
  // with the flag set.
  const std::vector<Case> cases = {
      {0, 10, R"("level_loop":1,"level_random":0)"},
      {9, 10, R"("level_loop":1,"level_random":0)"},
      {10, 10, R"("level_loop":2,"level_random":1)"},
      {25, 10, R"("level_loop":3,"level_random":1)"},
      {0, 0, R"("level_loop":1,"level_random":1)"},
  };
  for (const Case& c : cases) {
    // The provider is built once for all the cases, so it has to ask for the length at each start
    // and not keep the first answer.
    game->Levels = c.Levels;
    provider->LevelStart(c.Level, "[x]", "regular");
  }
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(rows[i].Parameters.find(cases[i].Loop), std::string::npos) << rows[i].Parameters;
    // The level number does not wrap with the loop: index 25 is reported as 26.
    EXPECT_NE(rows[i].Parameters.find("\"level_number\":" + std::to_string(cases[i].Level + 1)),
              std::string::npos);
  }
}

TEST_F(ProviderTest, AFinishWithoutAStartCountsTheSecondsSinceTheAppStarted) {
  PlayFor(3.2f);
  provider->LevelFinish(0, "[a]", "regular", true, 100);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // The comma is part of the match, so that 3 cannot be the first digit of a longer number.
  EXPECT_NE(rows[0].Parameters.find("\"time\":3,"), std::string::npos) << rows[0].Parameters;
}

TEST_F(ProviderTest, EventLogEventsWaitForTheServiceAndGoFirstInTheirOrder) {
  // The event log is not ready yet: the metrics row is written now, and the event-log half of this
  // call joins the list in SendLaterEvents.
  provider->VideoAdsWatch("rewarded", "skip_level", "watched");
  provider->TryLogEvent("purchase", {{"adType", std::string("rewarded")}, {"value", 0.01}});
  EXPECT_EQ(provider->SendLaterEvents().size(), 2u);
  // Completing the check does not itself write the held events. In the expected order they come
  // after the second metrics row, so it is the next event-log send that releases them, ahead of
  // its own event.
  eventLog->CompleteDependencyCheck({});
  provider->VideoAdAvailable("rewarded", "get_box_reward", true);
  // The short form names just the result; type and placement come from the VideoAdAvailable call
  // before it.
  provider->VideoAdsWatch("watched");
  EXPECT_TRUE(provider->SendLaterEvents().empty());
  std::vector<std::string> order;
  for (const OutboxEvent& row : Rows()) order.push_back(row.Service + "/" + row.Parameters);
  EXPECT_EQ(order, (std::vector<std::string>{
                       "metrics/" +
                           std::string(R"({"ad_type":"rewarded","placement":"skip_level",)"
                                       R"("result":"watched","connection":)") +
                           Connection() + "}",
                       R"(metrics/{"ad_type":"rewarded","placement":"get_box_reward",)"
                       R"("result":"watched","connection":)" +
                           Connection() + "}",
                       R"(eventlog/{"ad_type":"rewarded","placement":"skip_level"})",
                       R"(eventlog/{"adType":"rewarded","value":0.01})",
                       R"(eventlog/{"ad_type":"rewarded","placement":"get_box_reward"})",
                   }));
}

TEST_F(ProviderTest, TheCallsThatReportNothingOnlyAssembleTheirParameters) {
  eventLog->CompleteDependencyCheck({});
  provider->VideoAdAvailable("rewarded", "get_coins_shop", false);
  // LastUnsent holds the parameters of the latest call that sent nothing, so it has to be read
  // before the next such call replaces them.
  EXPECT_EQ(provider->LastUnsent().parameters.size(), 4u);
  provider->VideAdsStarted("started");
  provider->RateUS(5);
  provider->SkinUnlock("Mjolnir", "random_ads_box", true);
  const auto& unsent = provider->LastUnsent();
  EXPECT_EQ(unsent.name, "skin_unlock");
  ASSERT_EQ(unsent.parameters.size(), 3u);
  // The true flag of SkinUnlock becomes the text "bullet" in third place. std::get throws if the
  // parameter holds another type, so the type is checked along with the value.
  EXPECT_EQ(std::get<std::string>(unsent.parameters[2].Value), "bullet");
  EXPECT_TRUE(Rows().empty());
}

// The development log sees each call the game makes once, and not the provider's own sends.
TEST_F(ProviderTest, ATraceIsToldOfEveryCallOnce) {
  // The trace is handed over at construction, so the provider is built again. It keeps the
  // recorder and event log from Boot, and Rows still reads the same outbox.
  provider = std::make_unique<services::MetricsAnalyticsProvider>(
      game, std::make_shared<services::MetricsService>(recorder), eventLog,
      std::make_shared<services::LogAnalyticsProvider>());
  eventLog->CompleteDependencyCheck({});
  engine::LogCapture log;
  provider->VideoAdAvailable("rewarded", "get_health", true);
  provider->VideoAdsWatch("canceled");
  provider->LevelStart(0, "[levels/level_01.json]", "regular");
  provider->TryLogEvent("purchase", {{"value", 0.5}});
  EXPECT_EQ(log.Count("Analytics: "), 4);
  EXPECT_TRUE(log.Contains("VideoAdsWatch adType=rewarded adPlacement=get_health result=canceled"));
  EXPECT_EQ(log.Count("TryLogEvent"), 1) << "the watch's own event-log send is not a call";
  // The watch gives two rows, the level start and TryLogEvent one each, and VideoAdAvailable none.
  EXPECT_EQ(Rows().size(), 4u) << "the services still get their events";
}

}  // namespace
