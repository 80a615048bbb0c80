// TransferFile: the file named at the prompt, opened for reading before
// the port is opened and read one byte at a time up to its end: the
// physical end or the first byte 26.
#pragma once

#include <string>

#include "platform/files/input_file.h"

namespace dor {

class TransferFile {
 public:
  // Opens path for reading; throws LinkError (errors.h) with 53 when the
  // file does not exist or is a directory, 64 for an unusable name, and
  // the number of any other failure.
  explicit TransferFile(const std::string& path);

  // The next byte, or platform::kEndOfData (-1) once the file is at its
  // end. Throws LinkError
  // when reading fails.
  int NextByte();

 private:
  std::string path_;
  platform::InputFile file_;
};

}  // namespace dor
