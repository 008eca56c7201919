/*
 * Answers bid requests after a drawn delay, using the network's timers and random draws.
 * RequestBid parks the callbacks in a slot and starts a timer that carries just the request's id;
 * Answer finds the slot by that id and calls one of the two callbacks.
 */
#include "sdk/testnetwork/TestHeaderBidder.h"

#include <algorithm>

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
    // Refused at once with id 0, which no real request gets; neither callback will be called.
    error = "the bidder is not initialised";
    return 0;
  }
  Requests.push_back(request);
  const int id = _nextId++;
  auto free =
      std::find_if(_pending.begin(), _pending.end(), [](const Pending& p) { return !p.Id; });
  Pending& pending = free != _pending.end() ? *free : _pending.emplace_back();
  pending.Id = id;
  pending.SlotId = request.SlotId;
  pending.Bid = std::move(onBid);
  pending.Error = std::move(onError);
  // The timer holds the id and not the slot, since slots are reused and move when the vector
  // grows.
  _network.After(_network.DrawLatency(), [this, id] { Answer(id); });
  return id;
}

// The timer still runs out, but Answer then finds no slot with the id and returns.
void TestHeaderBidder::Cancel(int requestId) {
  for (Pending& pending : _pending)
    if (pending.Id == requestId) {
      pending.Id = 0;
      pending.Bid = nullptr;
      pending.Error = nullptr;
    }
}

void TestHeaderBidder::Answer(int id) {
  auto it =
      std::find_if(_pending.begin(), _pending.end(), [id](const Pending& p) { return p.Id == id; });
  if (it == _pending.end()) return;
  // Out of the slot first: the callback may make the next request.
  OnBid onBid = std::move(it->Bid);
  OnBidError onError = std::move(it->Error);
  it->Id = 0;
  auto* network = engine::Runtime::Get().Find<engine::NetworkModule>();
  const bool online = !network || network->Reachability().Reachable();
  // Both calls are made even when offline, so the network's state does not change how often the
  // shared generator is asked.
  const bool won = _network.Chance(_network.Tuning().Fill);
  const double price = _network.DrawRevenue();
  // A negative price means unknown revenue and counts as no bid, even if the chance was won.
  if (online && won && price >= 0) {
    _response.Payload.assign("slot=").append(it->SlotId).append(";price=");
    engine::AppendShortestText(price, _response.Payload);
    _response.Price = price;
    // The response is reused, so its contents last only until the next winning answer.
    if (onBid) onBid(_response);
  } else if (onError) {
    onError({NoBidCode, online ? "No bid" : "No network"});
  }
}

}  // namespace sdk
