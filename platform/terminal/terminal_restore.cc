// The saved terminal state and the signal handlers that restore it.
//
// A signal handler can reach only static storage, so the saved state is
// the one piece of static data of the terminal layer; it is written
// before the handlers are installed and read by them with async-signal-
// safe calls only (tcsetattr, write).
#include "platform/terminal/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstddef>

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
  volatile sig_atomic_t active = 0;
};

SavedTerminal saved;

void WriteSaved(const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(saved.output, bytes + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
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
}

}  // namespace platform
