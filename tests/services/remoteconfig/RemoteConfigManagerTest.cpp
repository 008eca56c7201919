/*
 * Runs the remote config manager against a real loopback server, or a file, and checks which
 * values are active before, during and after a fetch. A typical test makes the server, creates the
 * manager with a URL, pumps frames until the fetch ends, then compares the getters and the
 * captured log. Two parameterised suites cover fetches that fail as a whole, where every default
 * stays, and single values that are refused while the others are taken. The rest deal with
 * throttling, a second manager, early reads and destruction during a fetch.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/ServicesTypes.h"
#include "services/remoteconfig/LoopbackHttpServer.h"
#include "services/remoteconfig/RemoteConfigTestSupport.h"
#include "support/TestSupport.h"

namespace {

using remoteconfigtest::RemoteConfigTest;
using services::FetchFailure;
using services::FetchStatus;
using services::RemoteConfigDefaults;
using services::RemoteConfigManager;
using testsupport::LoopbackHttpServer;

// Mixes integers, texts and a boolean, and adds a key the config does not know, which must not
// spoil the rest.
constexpr const char* kServed = R"({
  "level_balls": 9, "store_button_color": "FF0000", "bubble_speech": "HI THERE",
  "internet_window_active": false, "inter_timer": 45, "no_such_key": [1, 2]
})";

// Mirrors kServed, so the two have to be changed together.
void ExpectServedValues(const RemoteConfigManager& m) {
  EXPECT_EQ(m.level_balls(), 9);
  EXPECT_EQ(m.store_button_color(), "FF0000");
  EXPECT_EQ(m.bubble_speech(), "HI THERE");
  EXPECT_FALSE(m.internet_window_active());
  EXPECT_EQ(m.inter_timer(), 45);
  EXPECT_EQ(m.store_reward(), 1000);  // Not served: the default stays.
}

TEST_F(RemoteConfigTest, ServedValuesBecomeActiveOnlyOnceTheFetchCompletesOnTheMainThread) {
  LoopbackHttpServer server({200, kServed});
  // Held before the manager exists, so the request cannot be answered before the checks below have
  // run.
  server.Hold();
  auto& manager = MakeManager(server.Url());

  // The fetch runs on a worker: frames go on while the server sits on the request.
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) runtime.Frame();
  // A fetch that blocked the main thread would be stuck on the held server and overrun this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_TRUE(ServiceOf(manager).IsFetching());
  ExpectTableDefaults(manager);

  server.Release();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ServiceOf(manager).IsFetching() && std::chrono::steady_clock::now() < deadline) {
    // Checked after IsFetching and before the next frame: while the fetch is still reported as
    // running, even an answer that has already arrived must not show. Only a frame may make it
    // active.
    ASSERT_EQ(manager.level_balls(), 6) << "a value changed before the main thread took it";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runtime.Frame();
  }
  ExpectServedValues(manager);
  // One request for the whole run, so pumping more frames did not start another fetch.
  EXPECT_EQ(server.Requests(), 1);
  const auto& info = manager.Service()->Info();
  EXPECT_EQ(info.LastFetchStatus, FetchStatus::Success);
  ExpectLinesInOrder({"Fetching data...", "Fetch completed successfully!",
                      "Remote data loaded and ready (last fetch time " +
                          services::FormatRemoteConfigTime(info.FetchTime) + ")."});
}

TEST_F(RemoteConfigTest, FileUrlWorksAndTheEnvironmentOverridesTheAuthoredUrl) {
  testsupport::TempDir dir;
  std::ofstream(dir / "remote.json") << kServed;
  ::setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + (dir / "remote.json")).c_str(), 1);
  // The authored URL points at a port where nothing listens, so the served values can only have
  // come through the environment variable.
  auto& manager =
      MakeManager("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/");
  PumpUntilFetched(manager);
  ExpectServedValues(manager);
  ExpectLinesInOrder(
      {"Fetching data...", "Fetch completed successfully!", "Remote data loaded and ready"});
}

TEST_F(RemoteConfigTest, WithoutUrlTheDefaultsHoldAndTheLogSaysWhy) {
  testsupport::TempDir dir;
  // The file at the authored URL is good, so falling back to it would show up as changed values.
  std::ofstream(dir / "remote.json") << kServed;
  ::setenv("ZTR_REMOTE_CONFIG_URL", "", 1);  // Set but empty: no fetch, whatever is authored.
  auto& manager = MakeManager("file://" + (dir / "remote.json"));
  PumpUntilFetched(manager);
  ExpectTableDefaults(manager);
  // Compares the whole log, not just the order of some lines, so any extra line fails the test.
  std::vector<std::string> texts;
  for (const auto& line : log.Lines()) texts.push_back(line.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Fetching data...", "Remote config: no URL configured",
                                             "Fetch encountered an error.",
                                             "Fetch failed for unknown reason"}));
  EXPECT_EQ(manager.Service()->Info().LastFetchFailureReason, FetchFailure::Error);
}

// Fetches that fail keep every default.

struct FailureCase {
  const char* Name;
  // Defaults to status 200 with an empty body; cases that never reach the server leave it so.
  LoopbackHttpServer::Response Response;
  std::string Problem;                                      // How the log line's reason starts.
  std::string (*Url)(const LoopbackHttpServer&) = nullptr;  // Null: the server's own.
  bool Hold = false;
  float TimeoutSeconds = 2;
};

std::string Repeat(const std::string& item, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += item;
  return out;
}

// 2021 bytes of valid JSON, over the 1024-byte limit the test sets, so size is the only reason to
// refuse it.
const std::string kBigBody = "{\"bubble_speech\": \"" + Repeat("A", 2000) + "\"}";

class RemoteFetchFailureTest : public RemoteConfigTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteFetchFailureTest, KeepsTheDefaultsAndNamesTheUrlAndTheProblem) {
  const FailureCase& c = GetParam();
  LoopbackHttpServer server(c.Response);
  if (c.Hold) server.Hold();
  // A case's URL comes from a function because the server's port is known only once it is running.
  std::string url = c.Url ? c.Url(server) : server.Url();
  auto& manager = MakeManager(url);
  // Set before the first pumped frame, so the limits are in place when the fetch starts.
  manager.SetFetchLimits(c.TimeoutSeconds, 1024);
  PumpUntilFetched(manager);
  ExpectTableDefaults(manager);
  ExpectLinesInOrder({"Fetching data...",
                      "Remote config: fetch from " + url + " failed: " + c.Problem,
                      "Fetch encountered an error.", "Fetch failed for unknown reason"});
  // One failed fetch gives one line with the reason, even where several checks could object.
  EXPECT_EQ(log.Count("Remote config: fetch from "), 1);
}

// Ignores the running server and names a port that was just closed, so the connection is refused.
std::string ClosedPortUrl(const LoopbackHttpServer&) {
  return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/config.json";
}

// The two oversize cases differ in what the client knows. With a declared length it can refuse
// early; without one it has to count bytes as they arrive. NoAnswer holds the server past a 0.3 s
// limit, hence "300 ms" in the message. RedirectToFile shows that a file URL, accepted when
// configured, is not followed when a server redirects to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFetchFailureTest,
    ::testing::Values(
        FailureCase{"Unreachable", {}, "Failed to connect to 127.0.0.1", &ClosedPortUrl},
        FailureCase{"Malformed", {200, R"({"level_balls": 9,)"}, "malformed JSON: parse error"},
        FailureCase{"NotAnObject", {200, "[9]"}, "expected a JSON object, got array"},
        FailureCase{"OverSizeDeclared", {200, kBigBody}, "response larger than 1024 bytes"},
        FailureCase{
            "OverSizeStreamed", {200, kBigBody, {}, false}, "response larger than 1024 bytes"},
        FailureCase{"ServerError", {500, "{}"}, "HTTP status 500"},
        FailureCase{"NoAnswer", {200, "{}"}, "no answer within 300 ms", nullptr, true, 0.3f},
        FailureCase{"OtherProtocol",
                    {},
                    "unsupported protocol",
                    [](const LoopbackHttpServer& s) {
                      return "ftp://127.0.0.1:" + std::to_string(s.Port()) + "/config.json";
                    }},
        FailureCase{"RedirectToFile",
                    {302, "", {"Location: file:///etc/hostname"}},
                    "unsupported protocol"}),
    [](const auto& p) { return std::string(p.param.Name); });

// A served value that does not fit its key costs that key alone.

struct RefusedCase {
  const char* Name;
  std::string Served;  // One member, served beside a good "bubble_speech".
  // Getter of the integer under test. Null marks the boolean case, which checks
  // internet_window_active instead and ignores Default.
  int (RemoteConfigManager::*Read)() const;
  int Default;
  std::string Line;  // After "Remote config: <url>: ".
};

class RemoteValueRefusedTest : public RemoteConfigTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RemoteValueRefusedTest, KeepsThatKeysDefaultAndTakesTheOthers) {
  const RefusedCase& c = GetParam();
  // For the NoBalls case the body is {"level_balls": 0, "bubble_speech": "HI", "money_for_level":
  // 7}: one bad member beside two good ones.
  LoopbackHttpServer server(
      {200, "{" + c.Served + R"(, "bubble_speech": "HI", "money_for_level": 7})"});
  auto& manager = MakeManager(server.Url());
  PumpUntilFetched(manager);
  if (c.Read) {
    EXPECT_EQ((manager.*c.Read)(), c.Default);
  } else {
    EXPECT_TRUE(manager.internet_window_active());
  }
  EXPECT_EQ(manager.bubble_speech(), "HI");
  EXPECT_EQ(manager.money_for_level(), 7);
  EXPECT_EQ(log.Count("Remote config: " + server.Url() + ": " + c.Line), 1) << Dump();
  // The wider prefix catches any other complaint, so the good members must pass without a log
  // line.
  EXPECT_EQ(log.Count("Remote config: "), 1) << Dump();
  ExpectLinesInOrder({"Fetching data...", "Fetch completed successfully!"});
}

// Values are refused, not clamped or converted: 0 balls does not become 1, and 2.5 does not become
// 2. The largest value, 18446744073709551615, is 2^64 - 1 and does not fit a signed 64-bit
// integer, yet the log must show it as served and not as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValueRefusedTest,
    ::testing::Values(
        RefusedCase{"NoBalls", R"("level_balls": 0)", &RemoteConfigManager::level_balls, 6,
                    "\"level_balls\" is 0, outside 1 to 100; it keeps its default 6"},
        RefusedCase{"NegativeBalls", R"("level_balls": -3)", &RemoteConfigManager::level_balls, 6,
                    "\"level_balls\" is -3, outside 1 to 100; it keeps its default 6"},
        // Narrowed to 32 bits these read as -2^31 and 1.
        RefusedCase{"BallsOf2To31", R"("level_balls": 2147483648)",
                    &RemoteConfigManager::level_balls, 6,
                    "\"level_balls\" is 2147483648, outside 1 to 100; it keeps its default 6"},
        RefusedCase{"BallsOf2To32Plus1", R"("level_balls": 4294967297)",
                    &RemoteConfigManager::level_balls, 6,
                    "\"level_balls\" is 4294967297, outside 1 to 100; it keeps its default 6"},
        RefusedCase{"NegativeInterTimer", R"("inter_timer": -5)", &RemoteConfigManager::inter_timer,
                    30, "\"inter_timer\" is -5, outside 0 to 86400; it keeps its default 30"},
        RefusedCase{"BeyondAnyInteger", R"("store_reward": 18446744073709551615)",
                    &RemoteConfigManager::store_reward, 1000,
                    "\"store_reward\" is 18446744073709551615, outside 0 to 1000000; it keeps "
                    "its default 1000"},
        RefusedCase{"WrongType", R"("level_balls": "nine")", &RemoteConfigManager::level_balls, 6,
                    "\"level_balls\" should be an integer, got string; it keeps its default 6"},
        RefusedCase{"FractionForInteger", R"("inter_timer": 2.5)",
                    &RemoteConfigManager::inter_timer, 30,
                    "\"inter_timer\" should be an integer, got number; it keeps its default 30"},
        RefusedCase{"TextForBoolean", R"("internet_window_active": "false")", nullptr, 0,
                    "\"internet_window_active\" should be a boolean, got string; it keeps its "
                    "default true"}),
    [](const auto& p) { return std::string(p.param.Name); });

// The server's Retry-After sets a time before which the client refuses fetches by itself. The
// first fetch meets the 429, and the second must fail without a request.
TEST_F(RemoteConfigTest, ThrottledFetchLogsTheEndAndLaterFetchesDoNotAskTheServer) {
  LoopbackHttpServer server({429, "", {"Retry-After: 120"}});
  auto& manager = MakeManager(server.Url());
  PumpUntilFetched(manager);
  ExpectTableDefaults(manager);
  const auto& info = manager.Service()->Info();
  auto wait = info.ThrottledEndTime - std::chrono::system_clock::now();
  // The end lies 120 seconds after the answer, and a little of that has passed by now. The lower
  // bound leaves ten seconds for a slow run.
  EXPECT_GT(wait, std::chrono::seconds(110));
  EXPECT_LE(wait, std::chrono::seconds(120));
  ExpectLinesInOrder(
      {"Fetching data...", "Remote config: fetch from " + server.Url() + " throttled",
       "Fetch encountered an error.",
       "Fetch throttled until " + services::FormatRemoteConfigTime(info.ThrottledEndTime)});

  bool faulted = false;
  // The callback writes to a local by reference, so the pump below has to finish the fetch before
  // the test returns.
  manager.Service()->FetchAsync(
      std::chrono::seconds(0), [&](const services::RemoteConfigTask& t) { faulted = t.IsFaulted; });
  PumpUntilFetched(manager);
  EXPECT_TRUE(faulted);
  // The reference taken earlier still follows the service's state, so this reads the result of the
  // second fetch.
  EXPECT_EQ(info.LastFetchFailureReason, FetchFailure::Throttled);
  // Still 1: the refusal came from the client, not from a second 429.
  EXPECT_EQ(server.Requests(), 1);
}

// Lifetime and reads.

TEST_F(RemoteConfigTest, SecondManagerDestroysItsOwnObjectAndReadsStayWithTheFirst) {
  auto first = std::make_shared<RemoteConfigDefaults>();
  first->default_level_balls = 4;
  auto& manager = MakeManager("", first);
  // Lets the first manager start before the second is created.
  runtime.Frame();
  auto second = std::make_shared<RemoteConfigDefaults>();
  second->default_level_balls = 8;
  // Held through a Ref because the object is gone after the next frame, when a plain reference
  // would dangle. The Ref then tests as false.
  engine::Ref<engine::Object> other(&MakeManager("", second).GetObject());
  runtime.Frame();
  EXPECT_FALSE(other);
  // An assertion, since the next line dereferences the pointer.
  ASSERT_EQ(RemoteConfigManager::Instance(), &manager);
  EXPECT_EQ(RemoteConfigManager::Instance()->level_balls(), 4);
  EXPECT_EQ(manager.GetObject().GetScene(), &runtime.Scenes().PersistentScene());
  EXPECT_EQ(log.Count("Fetching data..."), 1);  // The second one never started.
}

TEST_F(RemoteConfigTest, ReadsBeforeStartUseTheDefaultsAssetAndDebugInfoLogsEachRead) {
  auto defaults = std::make_shared<RemoteConfigDefaults>();
  defaults->default_inter_timer = 12;
  defaults->default_internet_window_active = false;
  auto& manager = MakeManager("", defaults);
  manager.SetShowDebugInfo(true);
  // Read before any frame has run, so the manager has not started and the value comes straight
  // from the defaults asset. The same read after the frame must agree.
  EXPECT_EQ(manager.inter_timer(), 12);
  runtime.Frame();
  EXPECT_EQ(manager.inter_timer(), 12);
  EXPECT_FALSE(manager.internet_window_active());
  EXPECT_EQ(manager.bubble_speech(), "MISS ME!");
  // Two reads, one on each side of the start, give two lines.
  EXPECT_EQ(log.Count("REMOTE CONFIG VALUE inter_timer IS: 12"), 2);
  EXPECT_TRUE(log.Contains("REMOTE CONFIG VALUE internet_window_active IS: False"));
  EXPECT_TRUE(log.Contains("REMOTE CONFIG VALUE bubble_speech IS: MISS ME!"));
}

TEST_F(RemoteConfigTest, DestroyingTheManagerMidFetchDoesNotWaitForTheTimeout) {
  LoopbackHttpServer server({200, kServed});
  server.Hold();
  auto& manager = MakeManager(server.Url());
  // The ten-second timeout is far above the two-second bound below, so waiting it out would fail
  // the test.
  manager.SetFetchLimits(10, 1024);
  runtime.Frame();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Waits until the request has reached the server, so that the destruction really meets a fetch
  // in flight. The count rises before the hold, which makes this visible.
  while (server.Requests() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto started = std::chrono::steady_clock::now();
  engine::Destroy(&manager.GetObject());
  // Timed together with Destroy, so the bound holds whichever of the two calls does the teardown.
  // The server stays held throughout, so no answer can end the fetch early.
  runtime.Frame();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(RemoteConfigManager::Instance(), nullptr);
  EXPECT_FALSE(log.Contains("Fetch completed successfully!"));
}

TEST_F(RemoteConfigTest, ShippedDefaultsHoldTheTableValues) {
  // Registered before the load, as in the notifications fixture.
  services::RegisterServicesTypes(engine::TypeRegistry::Instance());
  auto shipped = engine::AssetDatabase::Load<RemoteConfigDefaults>("config/remote_defaults.json");
  // Stops here if the asset did not load, since the manager would otherwise be given a null
  // pointer.
  ASSERT_TRUE(shipped) << Dump();
  auto& manager = MakeManager("", shipped);
  runtime.Frame();
  // With an empty URL nothing is fetched, so the values compared with the table come from the
  // shipped file.
  ExpectTableDefaults(manager);
}

}  // namespace
