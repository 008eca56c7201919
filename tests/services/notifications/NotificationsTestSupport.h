/*
 * Builds the notifications service by hand and lets tests watch its effects from outside. The
 * constructor sets static state (clock, locale), binds the metrics service and loads the settings.
 * A test may then fill prepare or write the pending file before Launch creates the service and
 * pumps frames. Results are read back through the recording backend, the pending file and the
 * outbox, the last two in the runtime's directory.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/time/LocalClock.h"
#include "core/container/ProjectContainer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/ServicesTypes.h"
#include "services/analytics/MetricsService.h"
#include "services/localization/Localization.h"
#include "services/notifications/LocalNotifications.h"
#include "services/notifications/NotificationsService.h"
#include "support/StoreRuntime.h"

namespace notificationstest {

// 1 May 2024, 12:00 in a zone two hours ahead of UTC.
inline const bridge::LocalDateTime kNoon{1714557600, 120};

// The service over the shipped settings and the recording backend, at a fixed moment and in
// English, with "push" events going to a metrics service whose outbox the test reads.
class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() {
    services::RegisterServicesTypes(engine::TypeRegistry::Instance());
    bridge::LocalClock::SetNow(kNoon);
    services::Localization::SetSelectedLocale(services::Locale{"en", "English (en)"});
    recorder = std::make_shared<services::AnalyticsRecorder>(runtime.Dir(),
                                                             services::AnalyticsRecorderOptions{});
    auto* project =
        &engine::Object::Create("[ProjectContainer]")->AddComponent<core::ProjectContainer>();
    project->Bind<services::MetricsService>(std::make_shared<services::MetricsService>(recorder));
    settings =
        engine::AssetDatabase::Load<services::NotificationsSettings>("config/notifications.json");
  }
  // Clock and locale are static and outlive the fixture, so without this reset they would carry
  // over into later tests in the same process.
  ~NotificationsTest() override {
    bridge::LocalClock::SetNow(std::nullopt);
    services::Localization::SetSelectedLocale(std::nullopt);
  }

  // Creates the service as a scene would and runs frames until its start-up has finished.
  services::NotificationsService& Launch() {
    engine::Object* object = engine::Object::Create("[Notifications]");
    // Kept inactive until the config and backend are in place, so activation finds both already
    // set.
    object->SetActive(false);
    service = &object->AddComponent<services::NotificationsService>();
    service->SetConfig(settings);
    auto recording = std::make_unique<services::RecordingNotifications>();
    // The raw pointer is taken before ownership moves to the service, and is good only while the
    // service keeps the backend.
    backend = recording.get();
    if (prepare) prepare(*backend);
    service->SetBackend(std::move(recording));
    object->SetActive(true);
    // At most 30 frames, half a second of game time, so a start-up that stalls fails the check
    // below instead of hanging.
    for (int i = 0; i < 30 && !service->Ready(); ++i) runtime.Frame(1.0f / 60);
    EXPECT_TRUE(service->Ready());
    return *service;
  }

  std::filesystem::path PendingFile() const {
    return runtime.Dir() / services::NotificationsService::PendingFileName;
  }
  // A missing file reads as an empty string, the same as an empty file.
  std::string PendingText() const {
    std::ifstream in(PendingFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces earlier content. The temporary stream closes at the end of the statement, so the text
  // is written before the caller goes on.
  void WritePending(const std::string& text) const { std::ofstream(PendingFile()) << text; }

  // The "push" events reported so far, as "state/type".
  std::vector<std::string> Pushes() {
    auto outbox =
        services::AnalyticsOutbox::Open(runtime.Dir() / services::AnalyticsOutbox::FileName, 10000);
    std::vector<std::string> out;
    for (const auto& row : outbox->ReadBatch(1000)) {
      if (row.Name != "push") continue;
      auto params = nlohmann::json::parse(row.Parameters);
      out.push_back(params["state"].get<std::string>() + "/" + params["type"].get<std::string>());
    }
    return out;
  }

  // Declared first, so it is destroyed last, after the handles below are released.
  testsupport::StoreRuntime runtime;
  engine::LogCapture log;
  std::shared_ptr<services::AnalyticsRecorder> recorder;
  std::shared_ptr<services::NotificationsSettings> settings;
  // Optional. Must be set before Launch, which runs it while the service is still inactive.
  std::function<void(services::RecordingNotifications&)> prepare;
  services::NotificationsService* service = nullptr;
  services::RecordingNotifications* backend = nullptr;
};

}  // namespace notificationstest
