#include "services/analytics/SocialSdk.h"

#include "engine/core/Runtime.h"

namespace services {

void SocialSdk::Init(std::function<void()> done) {
  if (_initializing) return;
  _initializing = true;
  engine::Runtime& runtime = engine::Runtime::Get();
  auto token = std::make_shared<int>(0);
  std::weak_ptr<SocialSdk> self = weak_from_this();
  *token = runtime.AddHook(engine::Runtime::Phase::FrameEnd,
                           [&runtime, token, self, done = std::move(done)] {
                             runtime.RemoveHook(*token);
                             auto sdk = self.lock();
                             if (!sdk) return;
                             sdk->_initializing = false;
                             sdk->_initialized = sdk->_recorder->IsWorking();
                             if (done) done();
                           });
}

void SocialSdk::ActivateApp() {
  if (_initialized) _recorder->Record(Name, "activate_app", {});
}

void SocialSdk::LogPurchase(float amount, std::string_view currency, std::string_view contentId) {
  if (!_initialized) return;
  _recorder->Record(Name, "purchase",
                    {{"value", static_cast<double>(amount)},
                     {"currency", std::string(currency)},
                     {"content_id", std::string(contentId)}});
}

}  // namespace services
