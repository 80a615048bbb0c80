// The terminal loop of the link program: keys to the programmer, the
// programmer's characters to the screen without their line feeds, paced
// with XOFF and XON. Runs until F10 ends the program.
#pragma once

#include "link/sender/link_session.h"

namespace dor {

[[noreturn]] void RunTerminalLoop(LinkSession& session);

// One step: reads as many characters as are waiting (none when nothing
// is), removes the line feeds and shows the rest.
void ReceiveWaiting(LinkSession& session);

// The waiting count of the port, as a step.
int WaitingCountStep(LinkSession& session);

// The drain, from a waiting count above 0: XOFF (and XoffSent) on every
// pass that finds more than kPacingThreshold characters waiting, all the
// waiting characters read at once, until the buffer is found empty; then
// one XON when XoffSent was set.
void Drain(LinkSession& session, int waiting);

// Sends one character as a step of its own.
void SendStep(LinkSession& session, unsigned char character);

}  // namespace dor
