// The send from a script (dorlink --send=FILE): no screen and no keys;
// the settings, the port and the transfer of the terminal mode's F1, the
// received bytes copied to standard output as they come, and an exit
// status that says whether the send went.
#pragma once

#include <string>

#include "link/sender/dorlink.h"

namespace dor {

// How long a send waits for the awaited text unless told otherwise.
constexpr int kDefaultExpectSeconds = 10;

struct SendRequest {
  std::string file;
  // Awaited from the programmer once the send has begun; empty: the send
  // ends when the last byte has left.
  std::string expect;
  int timeoutSeconds = kDefaultExpectSeconds;
};

struct SendStreams {
  int received = 1;       // the bytes the port receives, as they arrive
  int diagnostics = 2;    // the causes of failures, and the progress line
  bool progress = false;  // draw the progress line on diagnostics
};

// The exit statuses of a send.
enum SendStatus : int {
  kSendDone = 0,     // sent, and the awaited text seen
  kSendFailed = 1,   // a port error, TIME OUT, or the text not seen in time
  kSendRefused = 2,  // the settings or the file cannot be read; nothing opened
};

// Runs the send and returns its status; a failure's cause goes to
// diagnostics as one line "dorlink: ...". The port is opened with
// openPort, which keeps it; the caller closes it after the return, which
// lets the last bytes leave and gives the line back. An ending signal
// ends the program where it is, as in the terminal mode, with the line
// given back by the port's hold (platform/serial/port_hold.h).
int RunSend(const SendRequest& request, const PortOpener& openPort, const DorlinkFiles& files,
            const SendStreams& streams);

}  // namespace dor
