// TransferFile: the file named at the prompt, opened for reading before
// the port is opened and read one byte at a time up to its end: the
// physical end or the first byte 26.
#pragma once

#include <cstdio>
#include <string>

namespace dor {

constexpr int kEndOfFileMark = 26;

class TransferFile {
 public:
  // Opens path for reading; throws LinkError (errors.h) with 53 when the
  // file does not exist or is a directory, 64 for an unusable name, and
  // the number of any other failure.
  explicit TransferFile(const std::string& path);
  ~TransferFile();
  TransferFile(const TransferFile&) = delete;
  TransferFile& operator=(const TransferFile&) = delete;

  // The next byte, or -1 once the file is at its end. Throws LinkError
  // when reading fails.
  int NextByte();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool ended_ = false;
};

}  // namespace dor
