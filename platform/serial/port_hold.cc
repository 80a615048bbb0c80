// The lock, the exclusive mode and the settings as found, with the
// signal handlers that give them back.
#include "platform/serial/port_hold.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/serial/port_holder.h"
#include "platform/serial/serial_port.h"

namespace platform {
namespace {

constexpr std::array<int, 5> kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};

struct HeldDevice {
  int fd = -1;
  termios found{};
  bool discardQueued = true;
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  std::array<bool, kEndingSignals.size()> taken{};
  volatile sig_atomic_t active = 0;
};

HeldDevice held;

// Holds the ending signals back while it lives, so that none comes
// between taking the device and installing the handlers that give it
// back, or between giving it back and removing them.
struct SignalsHeld {
  SignalsHeld() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kEndingSignals) sigaddset(&signals, signal);
    ::sigprocmask(SIG_BLOCK, &signals, &previous);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  sigset_t previous{};
};

void GiveBack(int fd, const termios& found) {
  ::tcsetattr(fd, TCSANOW, &found);
  ::ioctl(fd, TIOCNXCL);
  ::flock(fd, LOCK_UN);
}

std::size_t IndexOf(int signal) {
  std::size_t index = 0;
  while (index < kEndingSignals.size() && kEndingSignals[index] != signal) ++index;
  return index;
}

// The signal goes first to the handler that was there before: the
// terminal's restore, which raises the signal again to end the program;
// a handler that only notes the signal, so that the program ends in its
// own order and gives the device back as it closes it; or none, when the
// signal is raised again here. Raised again, the signal waits (it is held
// back while its handler runs) and ends the program as soon as this
// handler returns: then the device is given back now.
void OnEndingSignal(int signal, siginfo_t* info, void* context) {
  int savedErrno = errno;
  std::size_t index = IndexOf(signal);
  if (index == kEndingSignals.size()) return;
  const struct sigaction& before = held.previous[index];
  if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  } else {
    ::raise(signal);
  }
  sigset_t pending;
  if (::sigpending(&pending) == 0 && sigismember(&pending, signal) == 1) {
    if (held.active) {
      held.active = 0;
      // Closing would wait for what is queued: an ending signal ends now.
      if (held.discardQueued) ::tcflush(held.fd, TCOFLUSH);
      GiveBack(held.fd, held.found);
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
  }
  errno = savedErrno;
}

void InstallHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &held.previous[i]);
    held.taken[i] = held.previous[i].sa_handler != SIG_IGN;
    if (!held.taken[i]) continue;
    // The handler before keeps its own blocked signals and restarting.
    struct sigaction action {};
    action.sa_sigaction = OnEndingSignal;
    action.sa_mask = held.previous[i].sa_mask;
    action.sa_flags = SA_SIGINFO | (held.previous[i].sa_flags & SA_RESTART);
    ::sigaction(kEndingSignals[i], &action, nullptr);
  }
  held.active = 1;
}

void RemoveHandlers() {
  held.active = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (held.taken[i]) ::sigaction(kEndingSignals[i], &held.previous[i], nullptr);
    held.taken[i] = false;
  }
  held.fd = -1;
}

bool ExclusiveMode(int fd) {
  int exclusive = 0;
  return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

}  // namespace

std::string InUse(const std::string& device, int fd) {
  struct stat status {};
  bool known = fd >= 0 ? ::fstat(fd, &status) == 0 : ::stat(device.c_str(), &status) == 0;
  return "the serial port " + device + " is in use by " +
         (known ? HolderOf(status.st_dev, status.st_ino) : std::string("another program"));
}

PortHold::PortHold(int fd, const std::string& device, bool discardQueued) : fd_(fd) {
  // The super-user's open passes the exclusive mode of another program:
  // it is refused here as it would be to anyone else.
  if (ExclusiveMode(fd)) throw PortFailure{PortFault::kUnavailable, InUse(device, fd)};
  SignalsHeld signalsHeld;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    // Any other failure means the host keeps no such locks for the device.
    if (error == EWOULDBLOCK) throw PortFailure{PortFault::kUnavailable, InUse(device, fd)};
  }
  if (::tcgetattr(fd, &found_) != 0) {
    int error = errno;
    ::flock(fd, LOCK_UN);
    throw PortFailure{PortFault::kUnavailable,
                      "cannot read the settings of " + device + ": " + std::strerror(error)};
  }
  ::ioctl(fd, TIOCEXCL);
  if (held.fd < 0) {
    held.fd = fd;
    held.found = found_;
    held.discardQueued = discardQueued;
    InstallHandlers();
    forSignals_ = true;
  }
}

PortHold::~PortHold() {
  SignalsHeld signalsHeld;
  GiveBack(fd_, found_);
  if (forSignals_) RemoveHandlers();
}

}  // namespace platform
