#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class BidFormat { Interstitial, Video, Banner };

struct BidRequest {
  BidFormat Format = BidFormat::Interstitial;
  std::string SlotId;
  // Video and banner sizes in points; 0 for a full-screen interstitial.
  int Width = 0;
  int Height = 0;
};

// A won bid: the text the mediation SDK's adapter reads, and the price in USD.
struct BidResponse {
  std::string Payload;
  double Price = 0;
};

struct BidError {
  int Code = 0;
  std::string Message;
};

enum class RichMediaPolicy { Default, Custom };

// The keys a mediation unit reads a bidder's answer under.
inline constexpr std::string_view BidResponseKey = "bidder_response";
inline constexpr std::string_view BidErrorKey = "bidder_error";

// The header-bidding SDK: asked for a bid before an ad unit loads, it answers with a response
// to attach to the unit or an error.
class IHeaderBidder {
 public:
  using OnBid = std::function<void(const BidResponse&)>;
  using OnBidError = std::function<void(const BidError&)>;

  virtual ~IHeaderBidder() = default;

  virtual void Initialize(std::string_view appId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetTestMode(bool enabled) = 0;
  virtual void SetLogging(bool enabled) = 0;
  virtual void SetGeoLocation(bool enabled) = 0;
  virtual void SetRichMediaPolicy(RichMediaPolicy policy) = 0;
  virtual void SetAdNetworkInfo(std::string_view mediation) = 0;
  virtual void SetSupportedRichMediaVersions(std::vector<std::string> versions) = 0;

  // Starts a bid request; exactly one of the callbacks follows on the main thread, unless the
  // request is cancelled first. Returns its id, or 0 with `error` set when it cannot be made.
  virtual int RequestBid(const BidRequest& request, OnBid onBid, OnBidError onError,
                         std::string& error) = 0;
  virtual void Cancel(int requestId) = 0;
};

}  // namespace sdk
