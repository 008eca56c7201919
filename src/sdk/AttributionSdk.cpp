/*
 * Turns attribution calls into text: one implementation writes a log line per call, the other
 * appends an entry to a vector, so the order of calls can be compared afterwards. Neither calls
 * the receiver back; they note only whether it is null.
 */
#include "sdk/IAttributionSdk.h"

#include "engine/core/Log.h"

namespace sdk {
namespace {

std::string Flag(bool value) {
  return value ? "true" : "false";
}

}  // namespace

void LogAttributionSdk::SetIsDebug(bool debug) {
  engine::Log::Info("Attribution: debug " + Flag(debug));
}

void LogAttributionSdk::Init(std::string_view, std::string_view appId,
                             IConversionDataReceiver* receiver) {
  engine::Log::Info("Attribution: init app " + std::string(appId) +
                    (receiver ? " (conversion data asked)" : ""));
}

void LogAttributionSdk::Start() {
  engine::Log::Info("Attribution: start");
}

void RecordingAttributionSdk::SetIsDebug(bool debug) {
  Calls.push_back("debug " + Flag(debug));
}

void RecordingAttributionSdk::Init(std::string_view devKey, std::string_view appId,
                                   IConversionDataReceiver* receiver) {
  // A null receiver leaves the entry ending after the app id: "init KEY APP".
  Calls.push_back("init " + std::string(devKey) + " " + std::string(appId) +
                  (receiver ? " receiver" : ""));
}

}  // namespace sdk
