// The terminal loop of the link program: keys to the programmer, the
// programmer's characters to the screen without their line feeds, paced
// with XOFF and XON. Runs until F10 ends the program.
#pragma once

#include "link/sender/link_session.h"

namespace dor {

[[noreturn]] void RunTerminalLoop(LinkSession& session);

// The drain, from a waiting count above 0: XOFF (and xoffSent) on every
// pass that finds more than kPacingThreshold characters waiting, all the
// waiting characters read at once, until the buffer is found empty; then
// one XON when xoffSent was set.
void Drain(LinkSession& session, int waiting);

}  // namespace dor
