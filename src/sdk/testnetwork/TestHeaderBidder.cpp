#include "sdk/testnetwork/TestHeaderBidder.h"

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Network.h"
#include "sdk/testnetwork/TestAdNetwork.h"

namespace sdk {

void TestHeaderBidder::Initialize(std::string_view appId) {
  AppId = appId;
  _initialized = true;
}

int TestHeaderBidder::RequestBid(const BidRequest& request, OnBid onBid, OnBidError onError,
                                 std::string& error) {
  if (!_initialized) {
    error = "the bidder is not initialised";
    return 0;
  }
  Requests.push_back(request);
  const int id = _nextId++;
  _live.insert(id);
  _network.After(_network.DrawLatency(), [this, id, request, onBid = std::move(onBid),
                                          onError = std::move(onError)] {
    if (!_live.erase(id)) return;
    auto* network = engine::Runtime::Get().Find<engine::NetworkModule>();
    const bool online = !network || network->Reachability().Reachable();
    const bool won = _network.Chance(_network.Tuning().Fill);
    const double price = _network.DrawRevenue();
    if (online && won && price >= 0)
      onBid({"slot=" + request.SlotId + ";price=" + engine::ShortestText(price), price});
    else
      onError({NoBidCode, online ? "No bid" : "No network"});
  });
  return id;
}

}  // namespace sdk
