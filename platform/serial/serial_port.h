// SerialPort: the first serial port as the link program uses it: send
// one character, the waiting count of the 256-character receive buffer,
// read the oldest characters, and wait for input together with the
// keyboard. Two implementations: the host's serial device through termios
// (termios_port.h) and a scripted port in memory for tests
// (memory_port.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What went wrong on the port. The link program gives each its error
// number (link/common/errors.h).
enum class PortFault {
  kTimeout,      // a send gave up waiting for room on the line
  kLineError,    // framing, overrun or break; or the device has gone away
  kBadOptions,   // options that are refused or cannot be realised
  kUnavailable,  // no such device, or it cannot be opened
  kOverflow,     // a character arrived while the receive buffer was full
};

// A failure of a port operation, with plain words for standard error.
struct PortFailure {
  PortFault fault;
  std::string detail;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Queues one character for the line, unchanged. Waits only while the
  // line cannot take it; gives up (kTimeout) after the port's time-out.
  virtual void Send(unsigned char character) = 0;
  // Queues the first of bytes (not empty) for the line, unchanged, and as
  // many after it as the port takes at once; returns how many it queued.
  // Waits and gives up like Send. A port that takes one character at a
  // time queues just the first.
  virtual std::size_t SendSome(std::string_view bytes) {
    Send(static_cast<unsigned char>(bytes.front()));
    return 1;
  }
  // The number of characters in the receive buffer, 0 to 255, without
  // waiting. Takes in what the device holds first.
  virtual int WaitingCount() = 0;
  // Takes the count oldest characters from the receive buffer. Fails
  // with kLineError or kOverflow when a line error or an overflow arose
  // since the last read; then nothing is taken.
  virtual std::string Read(int count) = 0;
  // Blocks until the port or the descriptor other (when not -1) has
  // input, or the port has gone away, or milliseconds have passed (-1:
  // no limit).
  virtual void WaitForInput(int other, int milliseconds) = 0;
};

}  // namespace platform
