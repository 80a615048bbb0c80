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
  wroteBlock_ = false;
  return true;
}

void BlockFile::Write(std::string_view bytes) {
  if (fd_ < 0) return;
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), kBlockSize - used_);
    std::copy_n(bytes.data(), n, block_.data() + used_);
    used_ += n;
    bytes.remove_prefix(n);
    if (used_ == kBlockSize) {
      WriteAll(fd_, std::string_view(block_.data(), kBlockSize), name_);
      used_ = 0;
      wroteBlock_ = true;
    }
  }
}

void BlockFile::Close() {
  if (fd_ < 0) return;
  if (used_ > 0 || !wroteBlock_) {
    std::fill(block_.begin() + used_, block_.end(), '\0');
    block_[used_] = 0x1A;
    WriteAll(fd_, std::string_view(block_.data(), kBlockSize), name_);
  }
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
  if (!NamesAFile(path)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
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
