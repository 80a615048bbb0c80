// PortHold: the serial device held for this program alone while it is
// open, and given back as it was found.
//
// The hold is an flock(2) lock on the device, the lock that other
// terminal programs take, and the device's exclusive mode (TIOCEXCL),
// in which the host refuses further opens (EBUSY) to all but the
// super-user. A device that another program holds in either way is
// refused as in use (PortFailure kUnavailable), naming the holder where
// the host's lock table tells it (port_holder.h); the device is then left
// untouched.
//
// The line's settings as found when the hold is taken (the whole termios
// state) are given back when it goes, the exclusive mode is cleared and
// the lock released: on every end of the program, and also from the
// handlers of the signals that end it (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGABRT). Such a handler passes the signal on to the handler that was
// there before the hold was taken. When that one ends the program (the
// terminal's restore raises the signal again) or there was none (the
// signal's default action), the handler discards what is queued for the
// line (unless told not to) and gives the device back before the program ends; a handler
// before that only notes the signal leaves the device to the program,
// which gives it back as it ends in its own order. A handler before that
// ends the program itself (_exit) leaves the settings and the exclusive
// mode as they are. A handler can reach only static storage: the
// first hold of the program keeps its device and settings there, written
// before the handlers are installed and read by them with plain system
// calls only. A signal that was ignored when the hold was taken stays
// ignored.
#pragma once

#include <termios.h>

#include <string>

namespace platform {

class PortHold {
 public:
  // Takes the hold of fd, the open device named device (for messages);
  // throws PortFailure kUnavailable when another program holds it, or
  // when its settings cannot be read. discardQueued false: an ending
  // signal leaves what was handed to the device to go out (a
  // pseudo-terminal, whose other side would lose a stretch of it to the
  // discard and then read on).
  PortHold(int fd, const std::string& device, bool discardQueued = true);
  // Gives the settings back, clears the exclusive mode and releases the
  // lock; the descriptor stays open.
  ~PortHold();
  PortHold(const PortHold&) = delete;
  PortHold& operator=(const PortHold&) = delete;

 private:
  int fd_;
  termios found_{};
  bool forSignals_ = false;  // kept in the static storage of the signal handlers
};

// The words of a device held by another program, for standard error:
// "the serial port DEVICE is in use by HOLDER". fd is the device open,
// or -1 when it could not be opened.
std::string InUse(const std::string& device, int fd);

}  // namespace platform
