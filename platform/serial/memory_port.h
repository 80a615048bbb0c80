// MemoryPort: a serial port in memory for tests. Characters arrive from a
// script, one arrival at each poll of the waiting count, into the same
// 256-character receive buffer as on the host's device; what the program
// sends and reads is kept in order in a log.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/receive_buffer.h"
#include "platform/serial/serial_port.h"

namespace platform {

// Thrown by WaitForInput when the script holds nothing more to arrive and
// no idle action is set, so that a test of the terminal loop ends.
struct PortScriptEnded {};

struct PortEvent {
  enum Kind { kSent, kRead };
  Kind kind;
  std::string bytes;  // the characters sent at once, or the characters read
};

class MemoryPort : public SerialPort {
 public:
  void Send(unsigned char character) override;
  // Takes up to takesAtOnce characters, logged as one send.
  std::size_t SendSome(std::string_view bytes) override;
  int WaitingCount() override;
  std::string Read(int count) override;
  void WaitForInput(int other, int milliseconds) override;

  // Characters that arrive at the next poll of the waiting count that
  // finds no earlier arrival waiting in the script. Characters that find
  // the buffer full are lost and the next read fails with kOverflow.
  void Arrive(std::string_view bytes);
  // Characters whose last one arrives with a line error: the next read
  // fails with kLineError.
  void ArriveWithLineError(std::string_view bytes);
  // The next times sends (or reads) fail with fault before doing anything.
  void FailSends(PortFault fault, int times);
  void FailReads(PortFault fault, int times);
  // From now on every operation fails with kLineError, as a port that
  // has gone away.
  void GoAway() { goneAway_ = true; }

  // How many characters SendSome takes at once.
  std::size_t takesAtOnce = 1;
  // Called when the program waits for input and nothing more is scripted
  // to arrive; without it, WaitForInput throws PortScriptEnded.
  std::function<void()> whenIdle;
  // Called after each character sent.
  std::function<void(unsigned char)> whenSent;
  // Called with each failure the port raises.
  std::function<void(PortFault)> whenFailing;

  const std::vector<PortEvent>& Log() const { return log_; }
  // Every character sent, in order.
  std::string Sent() const;
  std::size_t ArrivalsLeft() const { return arrivals_.size(); }
  int WaitChecks() const { return waitChecks_; }

 private:
  struct Arrival {
    std::string bytes;
    bool lineError = false;
  };
  void CheckGone();
  [[noreturn]] void Fail(PortFault fault, const std::string& detail);

  ReceiveBuffer buffer_;
  std::deque<Arrival> arrivals_;
  std::vector<PortEvent> log_;
  int failingSends_ = 0;
  PortFault sendFailure_ = PortFault::kLineError;
  int failingReads_ = 0;
  PortFault readFailure_ = PortFault::kLineError;
  bool lineErrorPending_ = false;
  bool overflowPending_ = false;
  bool goneAway_ = false;
  int waitChecks_ = 0;
};

}  // namespace platform
