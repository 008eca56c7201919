#pragma once

namespace core {

// An object that writes its state to storage and reads it back on request.
class ISaveLoad {
 public:
  virtual ~ISaveLoad() = default;

  virtual void Save() = 0;
  virtual void Load() = 0;
};

}  // namespace core
