#pragma once

namespace engine {

// What the device says about its network, as a phone's reachability query would.
class Network {
 public:
  // True when any interface other than loopback is up with an address; says nothing about
  // whether a server can be reached through it.
  static bool Reachable();
};

}  // namespace engine
