// BlockFile: korvex's output file, written in blocks of 128 bytes and
// completed at close with the closing fill (0x1A, then 0x00 to the end of
// the block; a file with nothing written is one such block). Failures
// throw IoFailure naming the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/files/file_descriptor.h"
#include "platform/files/sink.h"

namespace platform {

constexpr size_t kBlockSize = 128;
// Whole blocks are gathered and handed to the host this many at a time.
constexpr size_t kBlocksPerWrite = 64;

class BlockFile : public Sink {
 public:
  BlockFile() = default;
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // Creates the file at path, or empties the file there and writes it
  // anew; name is how failures name it. Returns false when it cannot be
  // created.
  bool Create(const std::string& path, const std::string& name);
  bool IsOpen() const { return file_.IsOpen(); }
  void Write(std::string_view bytes) override;
  // Writes the last block with its closing fill and closes the file.
  void Close();
  // Closes without writing anything more (after a failure).
  void Abandon() { file_.Close(); }

 private:
  FileDescriptor file_;
  std::string name_;
  // The blocks not yet handed to the host; the last one may be partly filled.
  std::array<char, kBlockSize * kBlocksPerWrite> blocks_{};
  size_t used_ = 0;
  bool wroteAny_ = false;
};

}  // namespace platform
