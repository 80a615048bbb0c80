// Reading a file: in pieces as it is, or byte by byte through a buffer up
// to its physical end or its first byte 26.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/host_paths.h"

namespace platform {
// Opens a file and serves it raw through Read, or through a buffer by Peek, Next and Take. Peek
// alone refills the buffer and detects the end of the data; Next and Take call it before they move
// start_.
InputFile::InputFile(const std::string& path) : InputFile(path, path) {}

InputFile::InputFile(const std::string& path, const std::string& name) : name_(name) {
  if (!NamesAFile(path)) throw IoFailure(name_, EINVAL);
  file_ = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file_.IsOpen()) throw IoFailure(name_, errno);
  struct stat status {};
  // A directory opens read-only without error, so the kind is checked afterwards, on the
  // descriptor, which cannot come to mean another file as the path can.
  if (::fstat(file_.Get(), &status) != 0) throw IoFailure(name_, errno);
  if (S_ISDIR(status.st_mode)) throw IoFailure(name_, EISDIR);
}

std::size_t InputFile::ReadHost(void* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(file_.Get(), data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw IoFailure(name_, errno);
  }
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  if (start_ < end_) {
    const std::size_t n = std::min(size, end_ - start_);
    std::copy_n(buffer_.data() + start_, n, data);
    start_ += n;
    return n;
  }
  return ReadHost(data, size);
}

int InputFile::Peek() {
  if (ended_) return kEndOfData;
  if (start_ == end_) {
    end_ = ReadHost(buffer_.data(), buffer_.size());
    start_ = 0;
    if (end_ == 0) {
      ended_ = true;
      return kEndOfData;
    }
  }
  // The mark is left untaken at start_, and ended_ makes the end final: later calls return before
  // looking at the buffer.
  if (buffer_[start_] == kEndMark) {
    ended_ = true;
    return kEndOfData;
  }
  // The buffer holds unsigned bytes, so 0xFF comes back as 255 and not as kEndOfData.
  return buffer_[start_];
}

int InputFile::Next() {
  int byte = Peek();
  if (byte != kEndOfData) ++start_;
  return byte;
}

bool InputFile::SameFile(const std::string& path) const {
  struct stat open {};
  struct stat named {};
  if (::fstat(file_.Get(), &open) != 0 || !NamesAFile(path) ||
      ::stat(path.c_str(), &named) != 0) {
    return false;
  }
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::size_t InputFile::Take(std::string& out, std::size_t most) {
  std::size_t taken = 0;
  // Peek has refilled an empty buffer and ruled out a mark at start_, so each pass takes at least
  // one byte.
  while (taken < most && Peek() != kEndOfData) {
    // The bytes in the buffer up to the end mark, if one is there.
    const unsigned char* from = buffer_.data() + start_;
    std::size_t length = std::min(end_ - start_, most - taken);
    const void* mark = std::memchr(from, kEndMark, length);
    // With 10 bytes buffered, most 8 and the mark at offset 4, length drops from 8 to 4, and the
    // next Peek ends the loop.
    if (mark != nullptr) length = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - from);
    out.append(reinterpret_cast<const char*>(from), length);
    start_ += length;
    taken += length;
  }
  return taken;
}

}  // namespace platform
