/*
 * Checks how the social SDK and the event-log service come up when the application starts.
 * StartupScene binds both to a project container over one shared recorder; the installer starts
 * the SDK it finds there, and once that runs, an activate_app event passes through the recorder to
 * the outbox. Starting takes frames, so the tests step the runtime and look at the state before
 * and after. A start that fails leaves a log message and no events.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "services/analytics/EventLogService.h"
#include "services/analytics/EventLogStartup.h"
#include "services/analytics/SocialSdk.h"
#include "services/analytics/SocialSdkInstaller.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace {

// The project container of a start-up scene with the social SDK and the event-log service
// over an outbox in `dataDir`.
struct StartupScene {
  explicit StartupScene(const std::filesystem::path& dataDir) {
    recorder = std::make_shared<services::AnalyticsRecorder>(dataDir,
                                                             services::AnalyticsRecorderOptions{});
    // The engine owns this object and the scene keeps a plain pointer to it, so the runtime has to
    // outlive the scene; the tests declare the runtime first for that.
    project = &engine::Object::Create("[ProjectContainer]")->AddComponent<core::ProjectContainer>();
    sdk = std::make_shared<services::SocialSdk>(recorder);
    eventLog = std::make_shared<services::EventLogService>(recorder);
    project->Bind<services::SocialSdk>(sdk);
    project->Bind<services::EventLogService>(eventLog);
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    // Reads the waiting rows through the recorder that wrote them, not through a second
    // connection.
    for (const auto& row : recorder->Waiting(100))
      names.push_back(row.Service + "/" + row.Name + " " + row.Parameters);
    return names;
  }
  std::shared_ptr<services::AnalyticsRecorder> recorder;
  core::ProjectContainer* project = nullptr;
  std::shared_ptr<services::SocialSdk> sdk;
  std::shared_ptr<services::EventLogService> eventLog;
};

TEST(SocialSdkInstallerTest, TheAppsActivationIsReportedOnceTheSdkHasStarted) {
  testsupport::TestRuntime runtime;
  testsupport::TempDir dir;
  engine::LogCapture log;
  StartupScene scene(dir.Path());
  services::SocialSdkInstaller installer;
  installer.Install(*scene.project);
  EXPECT_FALSE(scene.sdk->IsInitialized()) << "it starts over a frame";
  // Its value of 1.0 would show up if the event were kept for later; the one purchase expected
  // below has 0.25.
  scene.sdk->LogAppEvent("purchase", 1.0f, {});  // Not started yet: dropped.
  runtime.Frame(1.0f / 60);
  EXPECT_TRUE(scene.sdk->IsInitialized());
  EXPECT_TRUE(log.Contains("Social SDK initialized"));
  installer.Install(*scene.project);  // Already started: reported at once.
  scene.sdk->LogAppEvent("purchase", 0.25f, {{"content_id", "net"}, {"currency", "USD"}});
  // One activation comes from the first Install after the frame, one from the second Install. In
  // the purchase, the value is written ahead of the caller's parameters, which keep their order.
  EXPECT_EQ(scene.Rows(),
            (std::vector<std::string>{
                "social/activate_app {}", "social/activate_app {}",
                R"(social/purchase {"value_to_sum":0.25,"content_id":"net","currency":"USD"})"}));
}

TEST(SocialSdkInstallerTest, AnSdkThatCannotStartOnlySaysSo) {
  testsupport::TestRuntime runtime;
  testsupport::TempDir dir;
  // The data path below goes through this regular file, so its directory cannot be created and the
  // recorder has nowhere to write. The stream is a temporary, closed by the end of the statement.
  std::ofstream(dir / "file") << "a file where the data directory should be";
  engine::LogCapture log;
  StartupScene scene(dir.Path() / "file" / "data");
  // The installer is a temporary too and is gone before the next frame, so nothing that runs in
  // that frame may rely on it.
  services::SocialSdkInstaller().Install(*scene.project);
  runtime.Frame(1.0f / 60);
  EXPECT_FALSE(scene.sdk->IsInitialized());
  EXPECT_EQ(log.Count("Social SDK failed to initialize"), 1);
  EXPECT_TRUE(scene.Rows().empty());
}

TEST(SocialSdkInstallerTest, TheEventLogIsReadyAFrameAfterItsStartUpComponentStarts) {
  testsupport::TestRuntime runtime;
  testsupport::TempDir dir;
  StartupScene scene(dir.Path());
  engine::Object::Create("[EventLog]")->AddComponent<services::EventLogStartup>();
  // The first frame starts the component, and the service becomes ready in the second, so one
  // frame is not enough.
  runtime.Frame(1.0f / 60);
  EXPECT_FALSE(scene.eventLog->IsInitialized());
  runtime.Frame(1.0f / 60);
  EXPECT_TRUE(scene.eventLog->IsInitialized());
}

}  // namespace
