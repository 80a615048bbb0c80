// LinkSession: what the link program holds from the port set-up on: the
// screen, the port, the transfer file, the armed function-key events with
// the keys typed meanwhile, and the pacing flag xoffSent.
//
// Where a transfer starts. Every operation of the program on the port or
// the transfer file is a step (RunStep, link_steps.h). Before each step,
// before each repetition of a step that failed, and where the terminal
// loop polls the keyboard or is about to wait, comes a step boundary
// (StepBoundary, link_events.h): the one place where keys are taken from
// the keyboard. There F10 ends the program, and F1 runs the whole
// transfer (RunTransfer, transfer.h) before the interrupted step goes on:
//
//   RunTerminalLoop -> RunStep(send XOFF) -> StepBoundary -> RunTransfer
//     -> RunStep(read a byte), RunStep(send it), RunStep(show what came)
//     ... " End Transmision..." -> back: XOFF is sent, the drain goes on.
//
// The transfer cannot wait for the top of the terminal loop: F1 is taken
// between any two steps, also between the XOFF of a drain and its read,
// or between two tries of a send that keeps timing out, and the file's
// bytes go out right there, before the rest of the drain (its read, the
// XON) or the send that failed. Taking F1 at the top of the loop would
// send them later, after other bytes. F1 is disarmed as the transfer
// begins, so no step of the transfer starts another one; F10 stays armed
// and ends the transfer at any of its boundaries.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "link/sender/transfer_file.h"
#include "platform/serial/serial_port.h"
#include "platform/terminal/screen.h"

namespace dor {

constexpr unsigned char kXoff = 19;
constexpr unsigned char kXon = 17;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

// More waiting characters than this make the terminal loop send XOFF.
constexpr int kPacingThreshold = 128;

// Keys taken from the keyboard at step boundaries and not yet used by
// the terminal loop, oldest first. When it is full the keyboard is left
// alone, so further keys wait in the terminal's own queue; but while a
// transfer runs or a failed step is repeated, nothing takes keys from
// the queue, and further keys are dropped with a beep so that F10 is
// still seen.
struct WaitingKeys {
  std::array<platform::Key, 64> keys{};
  std::size_t first = 0;
  std::size_t count = 0;
};

struct KeyEvents {
  bool transferArmed = false;  // F1
  bool exitArmed = false;      // F10
  bool transferRunning = false;
  WaitingKeys waiting;
};

struct LinkSession {
  LinkSession(platform::Screen& s, TransferFile* file) : screen(s), transferFile(file) {}

  platform::Screen& screen;
  platform::SerialPort* port = nullptr;  // set once the port is open
  TransferFile* transferFile;            // null when no file was named
  KeyEvents events;
  bool xoffSent = false;

  // What becomes of the characters read from the port: when set, they go
  // there as read, line feeds and all; else their line feeds are taken
  // out and the rest is shown on the screen.
  std::function<void(const std::string& chunk)> received;
  // Called with the number of the file's bytes sent so far, each time the
  // port has taken more of them.
  std::function<void(std::size_t sent)> whenTransferred;
  // No one at the keyboard to end a step that keeps timing out with F10:
  // a TIME OUT ends the program (FatalError 24) instead of being repeated.
  bool timeOutEnds = false;
};

}  // namespace dor
