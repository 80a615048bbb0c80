// The console: reply lines from standard input, buffered output.
#include "platform/console/console.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/file_descriptor.h"
#include "platform/files/io_failure.h"

namespace platform {

namespace {

// Fills the buffer when it is empty; false at the end of input.
bool Refill(ConsoleInput& input) {
  if (input.start < input.end) return true;
  if (input.ended) return false;
  for (;;) {
    const ssize_t n = read(input.fd, input.buffer.data(), input.buffer.size());
    if (n > 0) {
      input.start = 0;
      input.end = static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    input.ended = true;  // a failing console counts as ended input
    return false;
  }
}

}  // namespace

bool ReadReply(ConsoleInput& input, Reply& reply) {
  reply.text.clear();
  reply.endOfInputMark = false;
  reply.cut = false;
  bool any = false;
  bool lastWasReturn = false;  // the last byte read was a CR
  size_t length = 0;           // bytes of the line so far
  // A CR that ends the line is no part of it, kept or not.
  auto finish = [&] {
    if (lastWasReturn) {
      --length;
      if (reply.text.size() > length) reply.text.pop_back();
    }
    reply.cut = length > kReplyKept;
  };
  while (Refill(input)) {
    const char c = input.buffer[input.start++];
    any = true;
    if (c == '\n') {
      finish();
      return true;
    }
    if (c == 0x1A) reply.endOfInputMark = true;
    if (length < kReplyKept) reply.text.push_back(c);
    lastWasReturn = c == '\r';
    ++length;
  }
  if (any) finish();
  return any;
}

FdSink::~FdSink() {
  try {
    Flush();
  } catch (const IoFailure&) {
    // Nothing more can be reported at this point.
  }
}

void FdSink::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= 65536) Flush();
}

void FdSink::Flush() {
  std::string out;
  out.swap(pending_);
  if (const int error = WriteAll(fd_, out)) throw IoFailure(name_, error);
}

}  // namespace platform
