// Reading the transfer file byte by byte.
#include "link/sender/transfer_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "link/common/errors.h"

namespace dor {

TransferFile::TransferFile(const std::string& path) : path_(path) {
  if (path.find('\0') != std::string::npos) {
    throw LinkError{kErrorBadFileName, "the file name " + path + " is not usable"};
  }
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    int error = errno;
    throw LinkError{ErrorNumberForErrno(error),
                    "cannot open the file " + path + ": " + std::strerror(error)};
  }
  struct stat status {};
  if (::fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
    throw LinkError{kErrorFileNotFound, path + " is a directory"};
  }
}

TransferFile::~TransferFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int TransferFile::NextByte() {
  if (ended_) return -1;
  int byte = std::fgetc(file_);
  if (byte == EOF) {
    if (std::ferror(file_)) {
      int error = errno;
      std::clearerr(file_);
      throw LinkError{ErrorNumberForErrno(error),
                      "cannot read the file " + path_ + ": " + std::strerror(error)};
    }
    ended_ = true;
    return -1;
  }
  if (byte == kEndOfFileMark) {
    ended_ = true;
    return -1;
  }
  return byte;
}

}  // namespace dor
