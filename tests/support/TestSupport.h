#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh directory under the system temp dir, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }
  std::string operator/(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

// The repository's source root (assets/, tests/fixtures/ live under it).
std::filesystem::path SourceDir();

}  // namespace testsupport
