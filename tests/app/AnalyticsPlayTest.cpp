/*
 * Plays whole rounds of the real game and checks the analytics events that come out at the far
 * end. One test follows a lost round to a local collector, one kills a separate game process and
 * has the next launch deliver what it left, and one turns the outbox of a won round into the
 * report page. They share the PlayRound fixture, whose data directory carries the outbox from one
 * game to the next. The collector's address travels through an environment variable of the whole
 * process, so each test sets or clears it before the game starts.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>
#include <thread>

#include "PlayFixture.h"
#include "economy/inventory/PlayerInventory.h"
#include "services/analytics/AnalyticsOutbox.h"
#include "services/analytics/EventLogService.h"
#include "support/LoopbackCollector.h"

namespace {

using namespace std::chrono_literals;
using playtest::PlayRound;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// Joins service and name, as in "metrics/level_start", so that one vector comparison checks the
// events, the service each went to and their order.
std::vector<std::string> NamesOf(const std::vector<nlohmann::ordered_json>& events) {
  std::vector<std::string> names;
  names.reserve(events.size());
  for (const auto& e : events)
    names.push_back(e["service"].get<std::string>() + "/" + e["name"].get<std::string>());
  return names;
}

TEST_F(PlayRound, ALostRoundReachesTheCollectorInOrderWithTheGamesOwnValues) {
  testsupport::LoopbackCollector collector;
  // With a single ball, one missed shot ends in the GetBalls screen. The temporary stream closes
  // at the end of this statement, so the file is complete before the game boots.
  std::ofstream(data / "remote.json") << "{ \"level_balls\": 1 }";
  setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + data / "remote.json").c_str(), 1);
  setenv("ZTR_ANALYTICS_URL", collector.Url().c_str(), 1);
  Boot();
  // The container and its event log come up over some frames, so the pointer kept below is fetched
  // only once both are there.
  ASSERT_TRUE(Until([&] {
    auto* project = core::ProjectContainer::Instance();
    return project && project->Component<services::EventLogService>()->IsInitialized();
  }));
  auto* project = core::ProjectContainer::Instance();
  StartAndShoot(-250, 10);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::GetBalls); }, 900));
  Frames(3 * 60);
  TapControl(MainScreens::GetBalls, {"NoThanks"});
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::EmptyScreen); }, 900));
  Frames(30);
  TapControl(RoundCompletedScreens::EmptyScreen, {"Continue"});
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 480));
  // This tap begins a second round. Its level_start is the fourth event awaited below, the one
  // that must carry a level_count of 2.
  Tap(270, 480);
  ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
  // The ads' revenue events come as the test network's banner loads; the rest is the round's.
  const auto roundEvents = [&] {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : collector.Events())
      if (e["name"] != "purchase") out.push_back(e);
    return out;
  };
  // No frames run in this wait, so the events have to arrive without the game loop's help. It
  // gives up after 1000 sleeps of 10 ms, about ten seconds.
  for (int i = 0; i < 1000 && roundEvents().size() < 4; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_GE(roundEvents().size(), 4u);
  unsetenv("ZTR_ANALYTICS_URL");
  unsetenv("ZTR_REMOTE_CONFIG_URL");

  // Numbering is checked over all events, purchases included, because they share one sequence: the
  // first has seq 1 and leaving any out would show as a gap. A repeated id would make the set
  // smaller than the list.
  const auto all = collector.Events();
  std::set<std::string> ids;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]["seq"], i + 1);
    ids.insert(all[i]["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), all.size());
  const auto events = roundEvents();
  EXPECT_EQ(NamesOf(events),
            (std::vector<std::string>{"social/activate_app", "metrics/level_start",
                                      "metrics/level_finish", "metrics/level_start"}));
  const auto& finish = events[2]["params"];
  const std::string skin =
      project->Component<economy::PlayerInventory>()->SelectedSlingshot->Name();
  EXPECT_FALSE(skin.empty());
  // Comparing the dumped text makes the order of the keys count as well as their values. The time
  // varies from run to run, so it is copied from the event itself and only its place is checked.
  EXPECT_EQ(finish.dump(), nlohmann::ordered_json({{"level_number", 1},
                                                   {"level_name", "[levels/level_01.json]"},
                                                   {"level_count", 1},
                                                   {"level_diff", "regular"},
                                                   {"level_loop", 1},
                                                   {"level_random", 0},
                                                   {"result", "lose"},
                                                   {"time", finish["time"]},
                                                   {"skin_name", skin},
                                                   {"progress", 0}})
                               .dump());
  EXPECT_EQ(events[3]["params"]["level_count"], 2);
}

// A game of its own process, played by the bot, killed outright once it has written
// `events`; what it had written is then in the outbox, and the next launch delivers all of it
// before anything of its own.
TEST_F(PlayRound, EventsWrittenBeforeAKillAreDeliveredByTheNextLaunch) {
  // The child is spawned with this process's environment, so clearing the variable here also
  // leaves the child without a collector address.
  unsetenv("ZTR_ANALYTICS_URL");
  const std::string game = std::string(ZTR_BINARY_DIR) + "/src/ztr";
  const std::string dir = data.Path().string();
  // The array points into the strings game and dir, which must outlive the spawn, and it has to
  // end with a null pointer.
  char* argv[] = {const_cast<char*>(game.c_str()), const_cast<char*>("--headless"),
                  const_cast<char*>("--autoplay"), const_cast<char*>("--data-dir"),
                  const_cast<char*>(dir.c_str()),  nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
  const auto file = data.Path() / services::AnalyticsOutbox::FileName;
  std::int64_t seen = 0;
  // Polls the outbox while the game is still writing it, for up to 1500 waits of 20 ms, about 30
  // seconds. A file that is missing or does not open leaves the last count in place.
  for (int i = 0; i < 1500 && seen < 8; ++i) {
    std::this_thread::sleep_for(20ms);
    if (!std::filesystem::exists(file)) continue;
    if (auto outbox = services::AnalyticsOutbox::Open(file, 10000)) seen = outbox->Count();
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  // Reaps the child, so it is certainly gone before its outbox is read and its data directory is
  // taken over by Boot. The status then tells a kill from a game that ended by itself.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
  ASSERT_GE(seen, 8) << "the bot's game wrote too few events";
  std::vector<services::OutboxEvent> written;
  // The game may have written more between the last count and the kill, so seen is a lower bound.
  // The outbox handle lives only for this statement and is gone before the next game boots.
  if (auto outbox = services::AnalyticsOutbox::Open(file, 10000))
    written = outbox->ReadBatch(1 << 20);
  ASSERT_GE(static_cast<std::int64_t>(written.size()), seen) << "events written were lost";

  testsupport::LoopbackCollector collector;
  setenv("ZTR_ANALYTICS_URL", collector.Url().c_str(), 1);
  Boot();
  // The new launch adds events of its own, so the collector may hold more than was written before
  // the kill.
  const bool delivered = Until([&] { return collector.Events().size() >= written.size(); }, 600);
  unsetenv("ZTR_ANALYTICS_URL");
  ASSERT_TRUE(delivered);
  const auto events = collector.Events();
  // Comparing by position proves the order: with 9 events left over, they must fill places 0 to 8,
  // and anything from the new launch comes from place 9 on.
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i]["id"], written[i].Id);
    EXPECT_EQ(events[i]["name"], written[i].Name);
  }
}

// The designers' page reads the outbox a played game leaves behind.
TEST_F(PlayRound, TheAnalyticsPageShowsAWonLevelFromTheGamesOutbox) {
  unsetenv("ZTR_ANALYTICS_URL");
  Boot();
  StartAndShoot(0, 60);
  ASSERT_TRUE(Until([&] { return Count<game::RoundCompletedState>() == 1; }, 600));
  // Ends the game before the script opens its outbox.
  host.reset();
  const std::string page = data / "page.html";
  const std::string command =
      "python3 " + (testsupport::SourceDir() / "tools/analytics/report.py").string() + " " +
      (data / services::AnalyticsOutbox::FileName) + " -o " + page + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t funnel = html.find("Level funnel");
  ASSERT_NE(funnel, std::string::npos);
  // The search starts at the funnel's heading, so the same label earlier in the page would not
  // count.
  EXPECT_NE(html.find(">1 [levels/level_01.json]</text>", funnel), std::string::npos);
  EXPECT_NE(html.find("from 1 sessions"), std::string::npos);
}

}  // namespace
