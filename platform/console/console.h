// The console of korvex: replies read a line at a time from standard input
// and text written to standard output, both as bytes without translation.
// The terminal's own echo shows the replies; korvex echoes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/files/sink.h"

namespace platform {

// Characters of a reply line kept: room for any path the host can open
// (a longer one cannot name a file), so that a typed file name is never
// cut to a shorter name.
constexpr size_t kReplyKept = 4096;

// One reply line: a line ends at LF, and a CR right before the LF is
// dropped; a last line without LF is a reply too.
struct Reply {
  std::string text;             // the first kReplyKept characters
  bool endOfInputMark = false;  // a byte 0x1A stood anywhere in the line
  bool cut = false;             // the line was longer than kReplyKept
};

struct ConsoleInput {
  int fd = 0;
  std::array<char, 4096> buffer{};
  size_t start = 0;
  size_t end = 0;
  bool ended = false;  // end of input (or a read failure) seen
};

// Reads the next reply. Returns false when the input ended before any
// byte of a new line.
bool ReadReply(ConsoleInput& input, Reply& reply);

// A sink on a file descriptor with a buffer, flushed when it fills, by
// Flush and on destruction. A write failure throws IoFailure naming it
// (platform/files/io_failure.h).
class FdSink : public Sink {
 public:
  FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  void Write(std::string_view bytes) override;
  void Flush();

 private:
  int fd_;
  std::string name_;
  std::string pending_;
};

}  // namespace platform
