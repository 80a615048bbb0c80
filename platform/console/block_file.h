// The files of korvex: an output file written in blocks of 128 bytes and
// completed at close with the closing fill (0x1A, then 0x00 to the end of
// the block; a file with nothing written is one such block), and a design
// file read in pieces. Failures throw IoFailure naming the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/console/sink.h"

namespace platform {

constexpr size_t kBlockSize = 128;
// Whole blocks are gathered and handed to the host this many at a time.
constexpr size_t kBlocksPerWrite = 64;

class BlockFile : public Sink {
 public:
  BlockFile() = default;
  ~BlockFile() override;
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // Creates or replaces the file at path; name is how failures name it.
  // Returns false when it cannot be created.
  bool Create(const std::string& path, const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }
  void Write(std::string_view bytes) override;
  // Writes the last block with its closing fill and closes the file.
  void Close();
  // Closes without writing anything more (after a failure).
  void Abandon();

 private:
  int fd_ = -1;
  std::string name_;
  // The blocks not yet handed to the host; the last one may be partly filled.
  std::array<char, kBlockSize * kBlocksPerWrite> blocks_{};
  size_t used_ = 0;
  bool wroteAny_ = false;
};

// A file opened for reading.
struct ReadFile {
  int fd = -1;
  std::string name;
  int error = 0;  // the host's reason when the last open failed
};

// Opens an existing file (not a directory) for reading; on failure sets
// file.error (EISDIR for a directory).
bool OpenReadFile(ReadFile& file, const std::string& path, const std::string& name);
// Reads up to size bytes; 0 at the end of the file.
size_t ReadChunk(ReadFile& file, char* data, size_t size);
void CloseReadFile(ReadFile& file);
// True when the open read file and the path name the same file.
bool SameFile(const ReadFile& file, const std::string& path);

}  // namespace platform
