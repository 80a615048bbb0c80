// LinkSession: what the link program holds from the port set-up on: the
// screen, the port, the transfer file, the armed function-key events with
// the keys typed meanwhile, and the pacing flag xoffSent; and the
// session's four parts that everything else runs on: the step boundary,
// a step with its error handling, the transfer's send and the receive.
//
// Where a transfer starts. Every operation of the program on the port or
// the transfer file is a step (RunStep). Before each step, before each
// repetition of a step that failed, and where the terminal loop polls
// the keyboard or is about to wait, comes a step boundary (StepBoundary):
// the one place where keys are taken from the keyboard. There F10 ends
// the program, and F1 runs the whole transfer (RunTransfer) before the
// interrupted step goes on:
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

// Consecutive device input/output errors (57) of one step after which the
// port counts as gone away and the program ends with FatalError 57.
constexpr int kMostDeviceErrorRetries = 100;

// The most bytes read from the transfer file in one step.
constexpr std::size_t kTransferPiece = 65536;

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

// The step boundary. Takes the keys the keyboard holds: an armed F10
// ends the program (ExitLink); an armed F1 runs the transfer and then
// returns. Other keys, and F1 and F10 while not armed, wait for NextKey.
// While a transfer runs, or when retrying (a failed step is repeated),
// keys that find the queue full are dropped with a beep.
void StepBoundary(LinkSession& session, bool retrying = false);

// The oldest waiting key, or no key.
platform::Key NextKey(LinkSession& session);
bool KeysWaiting(const LinkSession& session);

// The F10 event: clears the screen and ends the program (throws
// ProgramEnd with status 0); the port and the transfer file are closed by
// their owners as the program ends.
[[noreturn]] void ExitLink(LinkSession& session);

// A step: runs step after a step boundary until it succeeds. On a port
// failure or LinkError: 57 repeats the step without a message (after a
// short pause, at most kMostDeviceErrorRetries times in a row); 24 shows
// the notice "TIME OUT" and repeats it (with timeOutEnds set, ends the
// program through FatalError 24 instead); 69 sends XOFF, sets xoffSent,
// shows "OVERFLOW" and repeats it; any other number ends the program
// through FatalError. Events are taken before every attempt, so F10 ends
// a step that keeps failing.
void RunStep(LinkSession& session, const std::function<void()>& step);

// The receive, as one step: reads as many characters as are waiting
// (none when nothing is) and hands them to received, or removes the line
// feeds and shows the rest.
void ReceiveWaiting(LinkSession& session);

// The waiting count of the port, as a step.
int WaitingCountStep(LinkSession& session);

// Sends one character as a step of its own.
void SendStep(LinkSession& session, unsigned char character);

// The transfer's send: the file's bytes, unchanged, to the port up to the
// file's end, without anything on the screen of its own: a step reads
// the next piece of the file, then each send step hands the port as much
// of the piece as it takes at once (one character on a port that takes
// one at a time), followed by the receive. Neither XOFF nor XON is sent,
// and a failed step repeats only what it had not done, so no byte goes
// out twice. Returns the number of bytes sent.
std::size_t SendTransferFile(LinkSession& session);

// The transfer, the F1 event: disarms F1, shows the exit-only key-help
// line and the transfer rows, sends the file and returns to the step
// where the event was taken.
void RunTransfer(LinkSession& session);

}  // namespace dor
