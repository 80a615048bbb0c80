// InputFile: a file opened for reading from its start, closed when it
// goes. Read hands out its bytes as they are, up to the physical end, as
// korvex reads a design or a dump; Peek and Next take it byte by byte, as
// the link programs read DORCOMM.DAT and the transfer file, and there its
// data ends at the physical end or at the first byte 26, whichever comes
// first. A file is read one of the two ways.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/files/file_descriptor.h"
#include "platform/files/io_failure.h"

namespace platform {

// What Peek and Next return once the data has ended.
constexpr int kEndOfData = -1;
// The byte that ends the data of a file (Ctrl-Z).
constexpr unsigned char kEndMark = 26;

class InputFile {
 public:
  // Opens path, an existing file that is no directory, for reading.
  // Throws IoFailure naming path: ENOENT when there is no such file,
  // EISDIR for a directory, EINVAL for a name with a NUL byte, the host's
  // reason otherwise.
  explicit InputFile(const std::string& path);
  // The same, with the name that failures and Name() give.
  InputFile(const std::string& path, const std::string& name);

  const std::string& Name() const { return name_; }

  // Reads up to size bytes into data; 0 at the physical end of the file.
  // Throws IoFailure when reading fails.
  std::size_t Read(char* data, std::size_t size);

  // The next byte without taking it, or kEndOfData. Throws IoFailure
  // when reading fails.
  int Peek();
  // The next byte, taken, or kEndOfData. Throws IoFailure when reading
  // fails.
  int Next();
  // Appends up to most bytes to out, in order, stopping where the data
  // ends; returns the number appended (0 once the data has ended). Throws
  // IoFailure when reading fails.
  std::size_t Take(std::string& out, std::size_t most);

  // True when path names this open file (a link to it included).
  bool SameFile(const std::string& path) const;

 private:
  // One read of the host into data, going on after interrupted calls.
  std::size_t ReadHost(void* data, std::size_t size);

  std::string name_;
  FileDescriptor file_;
  std::array<unsigned char, 65536> buffer_{};
  std::size_t start_ = 0;  // the next byte not taken
  std::size_t end_ = 0;    // the end of the bytes read
  bool ended_ = false;     // physical end or byte 26 seen
};

}  // namespace platform
