// Block-written output files and read files.
#include "platform/console/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/console/console.h"
#include "platform/console/io_failure.h"

namespace platform {

namespace {

// The host cannot name a file with a NUL byte: the name would end there
// and name another file.
bool NamesAFile(const std::string& path) { return path.find('\0') == std::string::npos; }

}  // namespace

BlockFile::~BlockFile() { Abandon(); }

bool BlockFile::Create(const std::string& path, const std::string& name) {
  Abandon();
  if (!NamesAFile(path)) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  fd_ = fd;
  name_ = name;
  used_ = 0;
  wroteAny_ = false;
  return true;
}

void BlockFile::Write(std::string_view bytes) {
  if (fd_ < 0) return;
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), blocks_.size() - used_);
    std::copy_n(bytes.data(), n, blocks_.data() + used_);
    used_ += n;
    wroteAny_ = true;
    bytes.remove_prefix(n);
    if (used_ == blocks_.size()) {
      WriteAll(fd_, std::string_view(blocks_.data(), used_), name_);
      used_ = 0;
    }
  }
}

void BlockFile::Close() {
  if (fd_ < 0) return;
  // The closing fill completes the last block: 0x1A, then 0x00 to its end.
  // Nothing is added when it is exactly full; a file with nothing written
  // is one block of fill.
  if (used_ % kBlockSize != 0 || !wroteAny_) {
    const size_t end = (used_ / kBlockSize + 1) * kBlockSize;
    std::fill(blocks_.begin() + used_, blocks_.begin() + end, '\0');
    blocks_[used_] = 0x1A;
    used_ = end;
  }
  if (used_ > 0) WriteAll(fd_, std::string_view(blocks_.data(), used_), name_);
  used_ = 0;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) throw IoFailure(name_, ReasonOf(errno));
}

void BlockFile::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool OpenReadFile(ReadFile& file, const std::string& path, const std::string& name) {
  CloseReadFile(file);
  file.error = 0;
  if (!NamesAFile(path)) {
    file.error = EINVAL;
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    return false;
  }
  struct stat st;
  const bool statusRead = fstat(fd, &st) == 0;
  if (!statusRead || S_ISDIR(st.st_mode)) {
    file.error = statusRead ? EISDIR : errno;
    close(fd);
    return false;
  }
  file.fd = fd;
  file.name = name;
  return true;
}

size_t ReadChunk(ReadFile& file, char* data, size_t size) {
  if (file.fd < 0) return 0;
  for (;;) {
    const ssize_t n = read(file.fd, data, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throw IoFailure(file.name, ReasonOf(errno));
  }
}

void CloseReadFile(ReadFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
}

bool SameFile(const ReadFile& file, const std::string& path) {
  struct stat open;
  struct stat named;
  if (file.fd < 0 || fstat(file.fd, &open) != 0 || stat(path.c_str(), &named) != 0) {
    return false;
  }
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace platform
