// Reading a file byte by byte through a buffer, up to its physical end or
// its first byte 26.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

InputFile::InputFile(const std::string& path)
    : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (!file_.IsOpen()) throw FileFailure{errno};
  struct stat status {};
  if (::fstat(file_.Get(), &status) != 0) throw FileFailure{errno};
  if (S_ISDIR(status.st_mode)) throw FileFailure{EISDIR};
}

int InputFile::Peek() {
  if (ended_) return kEndOfData;
  while (start_ == end_) {
    ssize_t n = ::read(file_.Get(), buffer_.data(), buffer_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileFailure{errno};
    }
    if (n == 0) {
      ended_ = true;
      return kEndOfData;
    }
    start_ = 0;
    end_ = static_cast<std::size_t>(n);
  }
  if (buffer_[start_] == kEndMark) {
    ended_ = true;
    return kEndOfData;
  }
  return buffer_[start_];
}

int InputFile::Next() {
  int byte = Peek();
  if (byte != kEndOfData) ++start_;
  return byte;
}

}  // namespace platform
