#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive hold on a data directory while it lives, so one game at a time uses its files:
// a second hold, from this process or another, is refused. The hold ends with the process,
// however it ends.
class DataDirLock {
 public:
  static constexpr const char* FileName = "ztr.lock";

  // Takes the hold, making the directory if it is missing.
  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool Held() const { return _fd >= 0; }
  // Another hold has the directory; false when the hold was taken or could not be tried.
  bool HeldElsewhere() const { return _heldElsewhere; }
  // Why the hold was not taken, when it was not.
  const std::string& Problem() const { return _problem; }

 private:
  int _fd = -1;
  bool _heldElsewhere = false;
  std::string _problem;
};

}  // namespace engine
