// Block-written output files.
#include "platform/files/block_file.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/files/host_paths.h"
#include "platform/files/io_failure.h"

namespace platform {

bool BlockFile::Create(const std::string& path, const std::string& name) {
  Abandon();
  if (!NamesAFile(path)) return false;
  file_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file_.IsOpen()) return false;
  name_ = name;
  used_ = 0;
  wroteAny_ = false;
  return true;
}

void BlockFile::Write(std::string_view bytes) {
  if (!file_.IsOpen()) return;
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), blocks_.size() - used_);
    std::copy_n(bytes.data(), n, blocks_.data() + used_);
    used_ += n;
    wroteAny_ = true;
    bytes.remove_prefix(n);
    if (used_ == blocks_.size()) {
      if (const int error = WriteAll(file_.Get(), std::string_view(blocks_.data(), used_))) {
        throw IoFailure(name_, error);
      }
      used_ = 0;
    }
  }
}

void BlockFile::Close() {
  if (!file_.IsOpen()) return;
  // The closing fill completes the last block: 0x1A, then 0x00 to its end.
  // Nothing is added when it is exactly full; a file with nothing written
  // is one block of fill.
  if (used_ % kBlockSize != 0 || !wroteAny_) {
    const size_t end = (used_ / kBlockSize + 1) * kBlockSize;
    std::fill(blocks_.begin() + used_, blocks_.begin() + end, '\0');
    blocks_[used_] = 0x1A;
    used_ = end;
  }
  if (used_ > 0) {
    if (const int error = WriteAll(file_.Get(), std::string_view(blocks_.data(), used_))) {
      throw IoFailure(name_, error);
    }
  }
  used_ = 0;
  if (const int error = file_.Close()) throw IoFailure(name_, error);
}

}  // namespace platform
