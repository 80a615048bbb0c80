// TermiosPort: the first serial port on the host's serial device (the
// device named by DORLINK_PORT, /dev/ttyS0 when it is unset), in raw mode
// through termios.
//
// The port does no flow control of its own (no CRTSCTS, IXON, IXOFF or
// IXANY: received XOFF and XON are data), no output processing, and
// raises RTS and DTR where the device has modem lines. Line errors are
// taken from the device's error counters (TIOCGICOUNT) where it has them.
//
// The port's output queue holds 128 characters: a send waits while the
// device has that many queued for the line. A serial driver would take
// some 4096 and send them at the line rate long after the program handed
// them over (34 seconds at 1200 bits per second). Closing waits for the
// queued characters to go out, as long as a send waits for room, and
// discards what is left then; without that the driver holds the close up
// to its closing wait (30 seconds by default) with the screen already
// cleared. A pseudo-terminal queues nothing of its own: its other side
// takes what it takes, and a send hands it as many characters at once as
// it takes them; what it was handed is not discarded on closing.
//
// The device is held for the program alone while the port is open, and
// given back with the line's settings as they were found (port_hold.h):
// a device that another program holds is refused as unavailable.
//
// A pseudo-terminal keeps 8 data bits without parity and refuses any
// other character size or parity; there the line has no bits to frame,
// so the port accepts it. On a real device such a refusal is kBadOptions.
#pragma once

#include <optional>
#include <string>

#include "platform/files/file_descriptor.h"
#include "platform/serial/port_hold.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/receive_buffer.h"
#include "platform/serial/serial_port.h"

namespace platform {

// The device of the first serial port: value when it is set and not
// empty, else /dev/ttyS0.
std::string FirstPortDevice(const char* value);

// The characters the port queues for the line at most.
constexpr int kOutputQueueSize = 128;

struct PortTiming {
  // How long a send waits for room on the line before it gives up
  // (kTimeout), and the closing waits for the queue to go out.
  int sendTimeoutMilliseconds = 2000;
};

// The error counters of the device, as last seen.
struct LineCounters {
  bool available = false;
  long lineErrors = 0;  // framing, overrun and break
  long overflows = 0;   // the host's receive buffer overflowed
};

class TermiosPort : public SerialPort {
 public:
  // Opens, holds and configures the device; PortFailure kUnavailable
  // when it does not exist, is no terminal device, cannot be opened or is
  // held by another program, kBadOptions when it refuses the line
  // settings or they are none of the port's (a rate not listed, data
  // bits outside 5 to 8, stop bits other than 1 and 2).
  TermiosPort(const std::string& device, const LineSettings& line, PortTiming timing = {});
  // Lets the queued characters go out (at most as long as a send waits),
  // discards the rest and gives the device back as it was found.
  ~TermiosPort() override;
  TermiosPort(const TermiosPort&) = delete;
  TermiosPort& operator=(const TermiosPort&) = delete;

  void Send(unsigned char character) override;
  std::size_t SendSome(std::string_view bytes) override;
  int WaitingCount() override;
  std::string Read(int count) override;
  void WaitForInput(int other, int milliseconds) override;

  bool IsPseudoTerminal() const { return pseudoTerminal_; }

 private:
  void CheckDevice(const std::string& device);
  void Configure(const std::string& device, const LineSettings& line);
  void TakeFromDevice();
  int QueuedForLine() const;
  void CheckCounters();
  [[noreturn]] void GoneAway(const std::string& what, int error);

  FileDescriptor device_;
  std::optional<PortHold> hold_;  // goes before the device is closed
  bool pseudoTerminal_ = false;
  PortTiming timing_;
  int characterMicroseconds_ = 0;  // one character on the line at its rate
  ReceiveBuffer buffer_;
  LineCounters counters_;
  bool lineErrorPending_ = false;
  bool overflowPending_ = false;
};

}  // namespace platform
