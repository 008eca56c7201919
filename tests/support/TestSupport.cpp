/*
 * Makes and removes temporary directories for tests and locates the source tree.
 */
#include "support/TestSupport.h"

#include <random>

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    _path = base / ("ztr-test-" + std::to_string(rd()));
    // False means the name is already taken, so another is tried and an existing directory is not
    // adopted.
    if (std::filesystem::create_directory(_path)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code overload reports a failed removal through ec instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(_path, ec);
}

std::filesystem::path SourceDir() {
#ifdef ZTR_SOURCE_DIR
  return ZTR_SOURCE_DIR;
#else
  return std::filesystem::current_path();
#endif
}

}  // namespace testsupport
