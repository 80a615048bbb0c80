// TransferFile: the file named at the prompt, opened for reading before
// the port is opened and read in order up to its end: the physical end
// or the first byte 26.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/input_file.h"

namespace dor {

class TransferFile {
 public:
  // Opens path for reading; throws LinkError (errors.h) with 53 when the
  // file does not exist or is a directory, 64 for an unusable name, and
  // the number of any other failure.
  explicit TransferFile(const std::string& path);

  // The next bytes, up to most of them: as many as the file holds up to
  // its end; empty once it is at its end. Throws LinkError when reading
  // fails (the bytes read before are kept for the next call).
  std::string NextBytes(std::size_t most);

 private:
  [[noreturn]] void ReadFailed(const platform::IoFailure& failure) const;

  std::string path_;
  platform::InputFile file_;
  std::string pending_;  // read before a read failed, not yet returned
};

}  // namespace dor
