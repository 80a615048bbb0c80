// LinkSession: what the link program holds from the port set-up on: the
// screen, the port, the transfer file, the armed function-key events with
// the keys typed meanwhile, and the pacing flag XoffSent.
#pragma once

#include <array>
#include <cstddef>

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
};

}  // namespace dor
