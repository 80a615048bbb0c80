// The saved terminal state and the signal handlers that restore it.
//
// A signal handler can reach only static storage, so the saved state is
// the one piece of static data of the terminal layer; it is written
// before the handlers are installed and read by them with async-signal-
// safe calls only (tcsetattr, write).
#include "platform/terminal/terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace platform {
namespace {

constexpr std::array<int, 5> kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};

struct SavedTerminal {
  int input = -1;
  int output = -1;
  termios modes{};
  std::array<char, 256> sequence{};
  std::size_t sequenceLength = 0;
  std::array<char, 256> afterSignal{};
  std::size_t afterSignalLength = 0;
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  struct sigaction previousStop {};
  bool stopTaken = false;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t continued = 0;
};

SavedTerminal saved;

// What cannot be written is given up: nothing more can be done here,
// also from a signal handler (WriteAll only calls write).
void WriteSaved(const char* bytes, std::size_t length) {
  platform::WriteAll(saved.output, std::string_view(bytes, length));
}

void RestoreNow(bool bySignal) {
  if (!saved.active) return;
  saved.active = 0;
  ::tcsetattr(saved.input, TCSADRAIN, &saved.modes);
  WriteSaved(saved.sequence.data(), saved.sequenceLength);
  if (bySignal) WriteSaved(saved.afterSignal.data(), saved.afterSignalLength);
}

void OnEndingSignal(int signal) {
  RestoreNow(true);
  // The handler was reset to the default action on entry; the signal is
  // delivered again when the handler returns and ends the program.
  ::raise(signal);
}

// Ctrl-C's neighbour Ctrl-Z: the shell gets its terminal back as on an
// end, the program stops, and once it is continued the program's modes
// are set again and the screen is to be drawn again (TakeContinued).
void OnStop(int signal) {
  int savedErrno = errno;
  termios programModes{};
  bool taken = saved.active && ::tcgetattr(saved.input, &programModes) == 0;
  if (taken) {
    ::tcsetattr(saved.input, TCSADRAIN, &saved.modes);
    WriteSaved(saved.sequence.data(), saved.sequenceLength);
    WriteSaved(saved.afterSignal.data(), saved.afterSignalLength);
  }
  // The default action stops the program when the signal is let through.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(signal, &stop, &ours);
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, signal);
  ::raise(signal);
  ::sigprocmask(SIG_UNBLOCK, &stopping, nullptr);
  // Continued.
  ::sigprocmask(SIG_BLOCK, &stopping, nullptr);
  ::sigaction(signal, &ours, nullptr);
  if (taken) {
    ::tcsetattr(saved.input, TCSADRAIN, &programModes);
    saved.continued = 1;
  }
  errno = savedErrno;
}

}  // namespace

void SaveTerminalModes(int input, int output) {
  saved.input = input;
  saved.output = output;
  saved.sequenceLength = 0;
  saved.afterSignalLength = 0;
  if (::tcgetattr(input, &saved.modes) != 0) return;
  saved.active = 1;
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], &action, &saved.previous[i]);
  }
  // Only where stopping is the default: a program started with SIGTSTP
  // ignored (by a shell without job control) stays unstoppable.
  ::sigaction(SIGTSTP, nullptr, &saved.previousStop);
  saved.stopTaken = saved.previousStop.sa_handler == SIG_DFL;
  if (saved.stopTaken) {
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
  }
}

bool TakeContinued() {
  if (!saved.continued) return false;
  saved.continued = 0;
  return true;
}

std::size_t Keep(std::array<char, 256>& kept, std::string_view bytes) {
  std::size_t length = bytes.size() < kept.size() ? bytes.size() : kept.size() - 1;
  for (std::size_t i = 0; i < length; ++i) kept[i] = bytes[i];
  return length;
}

void SetRestoreSequence(std::string_view bytes, std::string_view afterSignal) {
  sig_atomic_t wasActive = saved.active;
  saved.active = 0;
  saved.sequenceLength = Keep(saved.sequence, bytes);
  saved.afterSignalLength = Keep(saved.afterSignal, afterSignal);
  saved.active = wasActive;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, signal);
  ::sigprocmask(SIG_BLOCK, &held, &previous);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }

void RestoreTerminal() {
  if (!saved.active) return;
  RestoreNow(false);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], &saved.previous[i], nullptr);
  }
  if (saved.stopTaken) ::sigaction(SIGTSTP, &saved.previousStop, nullptr);
  saved.stopTaken = false;
}

}  // namespace platform
