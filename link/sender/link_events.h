// The function-key events of the link program, taken at the boundaries
// between its steps: F10 ends the program at once, F1 runs the transfer;
// every other key is kept, in order, for the terminal loop.
#pragma once

#include "link/sender/link_session.h"
#include "platform/terminal/screen.h"

namespace dor {

// A step boundary: takes the keys the keyboard holds. An armed F10 ends
// the program (ExitLink); an armed F1 runs the transfer and then returns.
// Other keys, and F1 and F10 while not armed, wait for NextKey. While a
// transfer runs, or when retrying (a failed step is repeated), keys that
// find the queue full are dropped with a beep.
void StepBoundary(LinkSession& session, bool retrying = false);

// The oldest waiting key, or no key.
platform::Key NextKey(LinkSession& session);
bool KeysWaiting(const LinkSession& session);

// The F10 event: clears the screen and ends the program (throws
// ProgramEnd with status 0); the port and the transfer file are closed by
// their owners as the program ends.
[[noreturn]] void ExitLink(LinkSession& session);

}  // namespace dor
