#pragma once

namespace ads {

// An ads service that may ask the player for consent before its ads start. What opens at start
// waits while the answer is outstanding, so nothing covers the consent window or opens before
// it appears. The service bound as IAdsService may also implement this.
class IConsentGate {
 public:
  virtual ~IConsentGate() = default;
  // The consent window is up, or may still come up once the SDK is ready.
  virtual bool ConsentPending() const = 0;
};

}  // namespace ads
