/*
 * Checks and opens web addresses and watches whether the device has a network. OpenUrl hands an
 * address to the module's browser only after IsWebUrl accepts it. InterfaceReachability reads the
 * interfaces on its own thread and publishes the result in an atomic flag; its mutex and condition
 * variable serve only to stop that thread promptly.
 */
#include "engine/platform/Network.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           // Only the text is lowered, so the prefix must be given in lower case.
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

NetworkModule::NetworkModule(std::unique_ptr<IReachability> reachability,
                             std::unique_ptr<IBrowser> browser)
    : _reachability(reachability ? std::move(reachability)
                                 : std::make_unique<ScriptedReachability>(false)),
      _browser(browser ? std::move(browser) : std::make_unique<LogBrowser>()) {}

bool Network::IsWebUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // As a signed char, a byte from 0x80 up would be negative and count as a control character;
    // unsigned, UTF-8 bytes pass.
    return u <= 0x20 || u == 0x7F;
  });
  return clean && !rest.empty() && rest.front() != '/';
}

bool Network::OpenUrl(std::string_view url) {
  if (!IsWebUrl(url)) {
    Log::Error("Browser: refused to open '" + std::string(url) + "': not an http or https address");
    return false;
  }
  Runtime::Current<NetworkModule>().Browser().Open(std::string(url));
  return true;
}

// The first reading happens here, so Reachable() is right before the thread's first interval ends.
// _thread is declared last in the class because Poll uses the other members as soon as it starts.
InterfaceReachability::InterfaceReachability(std::chrono::milliseconds interval)
    : _reachable(AnyInterfaceUp()), _thread([this, interval] { Poll(interval); }) {}

InterfaceReachability::~InterfaceReachability() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between Poll's check of it
    // and its wait.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void InterfaceReachability::Poll(std::chrono::milliseconds interval) {
  std::unique_lock lock(_mutex);
  // wait_for returns false when the interval runs out, which leads to a new reading, and true once
  // _stopping is set, which ends the thread.
  while (!_wake.wait_for(lock, interval, [this] { return _stopping; })) {
    // The reading runs unlocked, so the destructor can set _stopping meanwhile; its join still
    // waits for that reading to finish.
    lock.unlock();
    _reachable.store(AnyInterfaceUp(), std::memory_order_relaxed);
    lock.lock();
  }
}

bool InterfaceReachability::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const bool usable = (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    // ifa_addr is null for an interface without an address.
    const bool addressed =
        i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    up = usable && addressed;
  }
  freeifaddrs(list);
  return up;
}

void SdlBrowser::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0)
    Log::Error("Browser: could not open '" + url + "': " + SDL_GetError());
}

void LogBrowser::Open(const std::string& url) {
  Log::Info("Browser: open " + url);
}

}  // namespace engine
