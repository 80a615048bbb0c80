// A scratch directory for tests that read and write files, removed with
// everything in it at the end of the test, and whole-file helpers.
#pragma once

#include <string>

namespace dortest {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  // The path of a file named name inside the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // The names in the directory, sorted, without . and ..
  std::string Listing() const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace dortest
