#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / FileName;
  // flock, not fcntl: its hold belongs to the open file, so two holds in one process clash too.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    _problem = "cannot open '" + file.string() + "': " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    _heldElsewhere = errno == EWOULDBLOCK;
    _problem = _heldElsewhere ? "held by another instance" : std::strerror(errno);
    ::close(fd);
    return;
  }
  _fd = fd;
}

DataDirLock::~DataDirLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
