#pragma once

namespace core {

class IContainer;

// Fills a container with bindings when the container installs.
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void Install(IContainer& container) = 0;
};

}  // namespace core
