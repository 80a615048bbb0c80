// SessionLog: the session's log file (--log FILE). Every byte received
// from the port, in the order received and exactly as received, is
// appended to the file, so that several runs add up. Each piece is
// written as it is taken from the port: the file is up to date at every
// end, an ending signal's included. A write that fails does not stop the
// session; the first failure is kept for the end, and nothing more is
// written, so that the file holds what was received up to then, without
// gaps.
//
// LoggedPort: a port whose received bytes go to a log as Read takes them.
// Every way of running dorlink reads the port through it when there is a
// log, so the log is written in this one place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"
#include "platform/serial/serial_port.h"

namespace dor {

// A log that cannot be opened: the cause for standard error, as in
// "cannot open the log FILE: Permission denied".
struct LogRefused {
  std::string cause;
};

class SessionLog {
 public:
  // Opens path for appending, created (mode 0666 less the umask) when it
  // does not exist; throws LogRefused.
  explicit SessionLog(const std::string& path);

  // Appends bytes; after a failed write, does nothing.
  void Record(std::string_view bytes);

  // Empty while every write succeeded; else the cause for standard error,
  // as in "the log FILE could not be written: No space left on device".
  const std::string& Failure() const { return failure_; }

 private:
  std::string path_;
  platform::FileDescriptor file_;
  std::string failure_;
};

class LoggedPort : public platform::SerialPort {
 public:
  LoggedPort(platform::SerialPort& port, SessionLog& log) : port_(port), log_(log) {}

  void Send(unsigned char character) override { port_.Send(character); }
  std::size_t SendSome(std::string_view bytes) override { return port_.SendSome(bytes); }
  int WaitingCount() override { return port_.WaitingCount(); }
  std::string Read(int count) override;
  void WaitForInput(int other, int milliseconds) override {
    port_.WaitForInput(other, milliseconds);
  }

 private:
  platform::SerialPort& port_;
  SessionLog& log_;
};

}  // namespace dor
