#pragma once

namespace core {

// Called once by the container it registered with, after injection.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Init() = 0;
};

}  // namespace core
