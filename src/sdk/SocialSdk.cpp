/*
 * Implements a social SDK that writes to the log and one that keeps its events in a vector. Init
 * finishes within the call in both: the flag is set before the callback runs, so a callback that
 * asks IsInitialized() gets true, and an empty callback is skipped.
 */
#include "sdk/ISocialSdk.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace sdk {

void LogSocialSdk::Init(std::function<void()> onInitialized) {
  _initialized = true;
  engine::Log::Info("Social: initialised");
  if (onInitialized) onInitialized();
}

void LogSocialSdk::ActivateApp() {
  engine::Log::Info("Social: app activated");
}

void LogSocialSdk::LogAppEvent(std::string_view name, float valueToSum,
                               const Parameters& parameters) {
  std::string line = "Social: " + std::string(name) + " " + engine::ShortestText(valueToSum);
  // Parameters appear in the caller's order, duplicates included.
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  engine::Log::Info(line);
}

void RecordingSocialSdk::Init(std::function<void()> onInitialized) {
  _initialized = true;
  if (onInitialized) onInitialized();
}

void RecordingSocialSdk::LogAppEvent(std::string_view name, float valueToSum,
                                     const Parameters& parameters) {
  Events.push_back({std::string(name), valueToSum, parameters});
}

}  // namespace sdk
