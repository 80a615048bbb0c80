// Opening and reading the transfer file, with the error numbers of its
// failures.
#include "link/sender/transfer_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "link/common/errors.h"
#include "platform/files/host_paths.h"

namespace dor {
namespace {

platform::InputFile Open(const std::string& path) {
  // A name with a NUL byte would open another file.
  if (!platform::NamesAFile(path)) {
    throw LinkError{kErrorBadFileName, "the file name " + path + " is not usable"};
  }
  try {
    return platform::InputFile(path);
  } catch (const platform::IoFailure& failure) {
    if (failure.error == EISDIR) throw LinkError{kErrorFileNotFound, path + " is a directory"};
    throw LinkError{ErrorNumberForErrno(failure.error),
                    "cannot open the file " + path + ": " + std::strerror(failure.error)};
  }
}

}  // namespace

TransferFile::TransferFile(const std::string& path) : path_(path), file_(Open(path)) {}

void TransferFile::ReadFailed(const platform::IoFailure& failure) const {
  throw LinkError{ErrorNumberForErrno(failure.error),
                  "cannot read the file " + path_ + ": " + std::strerror(failure.error)};
}

std::string TransferFile::NextBytes(std::size_t most) {
  try {
    file_.Take(pending_, most - std::min(most, pending_.size()));
  } catch (const platform::IoFailure& failure) {
    ReadFailed(failure);
  }
  std::string bytes;
  bytes.swap(pending_);
  return bytes;
}

}  // namespace dor
