// The handlers of the ending signals that only take note.
//
// A signal handler can reach only static storage: the signal taken and
// the descriptor to wake a wait are the watch's static data, written
// before the handlers are installed and used by them with async-signal-
// safe calls only (write).
#include "platform/terminal/ending_signal_watch.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array<int, 5> kWatchedSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};

volatile sig_atomic_t takenSignal = 0;
volatile sig_atomic_t wakeDescriptor = -1;

void OnEndingSignal(int signal) {
  int savedErrno = errno;
  if (takenSignal == 0) takenSignal = signal;
  if (wakeDescriptor >= 0) {
    char byte = 1;
    ssize_t ignored = ::write(wakeDescriptor, &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

}  // namespace

EndingSignalWatch::EndingSignalWatch() {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    readEnd_ = FileDescriptor(ends[0]);
    writeEnd_ = FileDescriptor(ends[1]);
  }
  takenSignal = 0;
  wakeDescriptor = writeEnd_.Get();
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    ::sigaction(kWatchedSignals[i], &action, &previous_[i]);
  }
  installed_ = true;
}

EndingSignalWatch::~EndingSignalWatch() { Restore(); }

void EndingSignalWatch::Restore() {
  if (!installed_) return;
  installed_ = false;
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    ::sigaction(kWatchedSignals[i], &previous_[i], nullptr);
  }
  wakeDescriptor = -1;
}

int EndingSignalWatch::Taken() const { return takenSignal; }

void EndingSignalWatch::EndBySignal() {
  int signal = takenSignal;
  Restore();
  if (signal == 0) return;
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

}  // namespace platform
