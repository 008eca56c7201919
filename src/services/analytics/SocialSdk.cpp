/*
 * Finishes start-up in a hook at the end of the frame and passes app events to the recorder only
 * if it was working at that moment.
 */
#include "services/analytics/SocialSdk.h"

#include "engine/core/Runtime.h"

namespace services {

void SocialSdk::Init(std::function<void()> onInitialized) {
  // A second call while one is pending does nothing, and its callback is not kept.
  if (_initializing) return;
  _initializing = true;
  engine::Runtime& runtime = engine::Runtime::Get();
  // The hook must know its own id to remove itself, but AddHook returns it only after the lambda
  // is made; the shared int carries it in.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<SocialSdk> self = weak_from_this();
  *token = runtime.AddHook(engine::Runtime::Phase::FrameEnd,
                           [&runtime, token, self, done = std::move(onInitialized)] {
                             runtime.RemoveHook(*token);
                             auto sdk = self.lock();
                             if (!sdk) return;
                             sdk->_initializing = false;
                             // Set before the callback runs, so that it can ask IsInitialized for
                             // the outcome.
                             sdk->_initialized = sdk->_recorder->IsWorking();
                             if (done) done();
                           });
}

void SocialSdk::ActivateApp() {
  if (_initialized) _recorder->Record(Name, "activate_app", {});
}

void SocialSdk::LogAppEvent(std::string_view name, float valueToSum, const Parameters& parameters) {
  if (!_initialized) return;
  AnalyticsParameters row{{"value_to_sum", static_cast<double>(valueToSum)}};
  for (const auto& [key, value] : parameters) row.push_back({key, value});
  _recorder->Record(Name, name, row);
}

}  // namespace services
