// Reading a file byte by byte through a buffer, up to its physical end or
// its first byte 26.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

std::size_t InputFile::Take(std::string& out, std::size_t most) {
  std::size_t taken = 0;
  while (taken < most && Peek() != kEndOfData) {
    // The bytes in the buffer up to the end mark, if one is there.
    const unsigned char* from = buffer_.data() + start_;
    std::size_t length = std::min(end_ - start_, most - taken);
    const void* mark = std::memchr(from, kEndMark, length);
    if (mark != nullptr) length = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - from);
    out.append(reinterpret_cast<const char*>(from), length);
    start_ += length;
    taken += length;
  }
  return taken;
}

}  // namespace platform
