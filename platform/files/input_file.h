// InputFile: a file read byte by byte from its start, as the link
// programs read DORCOMM.DAT and the transfer file. Its data ends at the
// physical end of the file or at the first byte 26, whichever comes
// first.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/files/file_descriptor.h"

namespace platform {

// What Peek and Next return once the data has ended.
constexpr int kEndOfData = -1;
// The byte that ends the data of a file (Ctrl-Z).
constexpr unsigned char kEndMark = 26;

// A failed open or read, with the host's errno value.
struct FileFailure {
  int error;
};

class InputFile {
 public:
  // Opens path, an existing file that is no directory, for reading.
  // Throws FileFailure: ENOENT when there is no such file, EISDIR for a
  // directory, the host's reason otherwise.
  explicit InputFile(const std::string& path);

  // The next byte without taking it, or kEndOfData. Throws FileFailure
  // when reading fails.
  int Peek();
  // The next byte, taken, or kEndOfData. Throws FileFailure when reading
  // fails.
  int Next();
  // Appends up to most bytes to out, in order, stopping where the data
  // ends; returns the number appended (0 once the data has ended). Throws
  // FileFailure when reading fails.
  std::size_t Take(std::string& out, std::size_t most);

 private:
  FileDescriptor file_;
  std::array<unsigned char, 65536> buffer_{};
  std::size_t start_ = 0;  // the next byte not taken
  std::size_t end_ = 0;    // the end of the bytes read
  bool ended_ = false;     // physical end or byte 26 seen
};

}  // namespace platform
