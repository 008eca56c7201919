#pragma once

#include <stdexcept>

namespace ecs {

// The only exception the library throws: a system group that cannot be initialised because a
// system declares an injection nobody registered.
class EcsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ecs
