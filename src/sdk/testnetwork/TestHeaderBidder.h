#pragma once

#include <string>
#include <vector>

#include "sdk/IHeaderBidder.h"

namespace sdk {

class TestAdNetwork;

// The test network's header bidder: a bid arrives after the network's latency and wins at its
// fill rate with a price in its revenue range; offline, or before Initialize, no bid is made.
// Its answers use the network's clock and generator, so they repeat with the run.
class TestHeaderBidder final : public IHeaderBidder {
 public:
  static constexpr int NoBidCode = 204;

  explicit TestHeaderBidder(TestAdNetwork& network) : _network(network) {
    _pending.reserve(4);
    _response.Payload.reserve(128);
  }

  void Initialize(std::string_view appId) override;
  bool IsInitialized() const override { return _initialized; }
  void SetTestMode(bool enabled) override { TestMode = enabled; }
  void SetLogging(bool enabled) override { Logging = enabled; }
  void SetGeoLocation(bool enabled) override { GeoLocation = enabled; }
  void SetRichMediaPolicy(RichMediaPolicy policy) override { Policy = policy; }
  void SetAdNetworkInfo(std::string_view mediation) override { Mediation = mediation; }
  void SetSupportedRichMediaVersions(std::vector<std::string> versions) override {
    RichMediaVersions = std::move(versions);
  }
  int RequestBid(const BidRequest& request, OnBid onBid, OnBidError onError,
                 std::string& error) override;
  void Cancel(int requestId) override;

  // What the game set up, for tests and the debug tools.
  std::string AppId;
  bool TestMode = false;
  bool Logging = false;
  bool GeoLocation = false;
  RichMediaPolicy Policy = RichMediaPolicy::Default;
  std::string Mediation;
  std::vector<std::string> RichMediaVersions;
  std::vector<BidRequest> Requests;

 private:
  // A request waiting for its answer. Slots are reused, and the answer is made in a kept
  // response, so an answer arriving in play makes no memory.
  struct Pending {
    int Id = 0;
    std::string SlotId;
    OnBid Bid;
    OnBidError Error;
  };
  void Answer(int id);

  TestAdNetwork& _network;
  bool _initialized = false;
  int _nextId = 1;
  std::vector<Pending> _pending;
  BidResponse _response;
};

}  // namespace sdk
