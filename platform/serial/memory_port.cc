// The scripted serial port of the tests.
#include "platform/serial/memory_port.h"

#include <algorithm>

namespace platform {

// Plays a scripted serial port: arrivals wait in a queue, each WaitingCount call moves at most one
// of them into the receive buffer, and Read takes from there. A line error or overflow met during
// that move is only remembered until a later Read raises it. Fail tells whenFailing before it
// throws, and successful sends and reads share one log, which keeps their order.
void MemoryPort::Fail(PortFault fault, const std::string& detail) {
  if (whenFailing) whenFailing(fault);
  throw PortFailure{fault, detail};
}

void MemoryPort::CheckGone() {
  if (goneAway_) Fail(PortFault::kLineError, "the serial port has gone away");
}

void MemoryPort::Send(unsigned char character) {
  SendSome(std::string_view(reinterpret_cast<const char*>(&character), 1));
}

std::size_t MemoryPort::SendSome(std::string_view bytes) {
  CheckGone();
  if (failingSends_ > 0) {
    --failingSends_;
    Fail(sendFailure_, "scripted send failure");
  }
  // A takesAtOnce of 0 counts as 1, so a caller that resends the rest still advances; with 4, ten
  // characters go as 4, 4 and 2.
  std::string_view taken = bytes.substr(0, std::max<std::size_t>(takesAtOnce, 1));
  log_.push_back(PortEvent{PortEvent::kSent, std::string(taken)});
  for (char c : taken) {
    if (whenSent) whenSent(static_cast<unsigned char>(c));
  }
  return taken.size();
}

int MemoryPort::WaitingCount() {
  CheckGone();
  ++waitChecks_;
  if (!arrivals_.empty()) {
    Arrival arrival = std::move(arrivals_.front());
    arrivals_.pop_front();
    for (char c : arrival.bytes) {
      if (!PutReceived(buffer_, static_cast<unsigned char>(c))) overflowPending_ = true;
    }
    if (arrival.lineError) lineErrorPending_ = true;
  }
  return WaitingCountOf(buffer_);
}

std::string MemoryPort::Read(int count) {
  CheckGone();
  if (failingReads_ > 0) {
    --failingReads_;
    Fail(readFailure_, "scripted read failure");
  }
  // Each flag is cleared before the throw, so a fault is reported once and the buffered characters
  // stay for a later Read. If both are pending, the line error comes first.
  if (lineErrorPending_) {
    lineErrorPending_ = false;
    Fail(PortFault::kLineError, "receive line error");
  }
  if (overflowPending_) {
    overflowPending_ = false;
    Fail(PortFault::kOverflow, "the receive buffer overflowed");
  }
  std::string taken = TakeReceived(buffer_, count);
  log_.push_back(PortEvent{PortEvent::kRead, taken});
  return taken;
}

void MemoryPort::WaitForInput(int, int) {
  // Returns without waiting while anything is queued or buffered; a queued arrival stays in the
  // script until WaitingCount fetches it.
  if (!arrivals_.empty() || buffer_.count > 0) return;
  if (!whenIdle) throw PortScriptEnded{};
  whenIdle();
}

void MemoryPort::Arrive(std::string_view bytes) { arrivals_.push_back(Arrival{std::string(bytes), false}); }

void MemoryPort::ArriveWithLineError(std::string_view bytes) {
  arrivals_.push_back(Arrival{std::string(bytes), true});
}

void MemoryPort::FailSends(PortFault fault, int times) {
  sendFailure_ = fault;
  failingSends_ = times;
}

void MemoryPort::FailReads(PortFault fault, int times) {
  readFailure_ = fault;
  failingReads_ = times;
}

std::string MemoryPort::Sent() const {
  std::string sent;
  for (const PortEvent& event : log_) {
    if (event.kind == PortEvent::kSent) sent += event.bytes;
  }
  return sent;
}

}  // namespace platform
