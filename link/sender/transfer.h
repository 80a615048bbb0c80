// The transfer (the F1 event): the named file sent to the programmer byte
// for byte, once, up to its end, with the reception check after each
// part of it that the port takes.
#pragma once

#include <cstddef>

#include "link/sender/link_session.h"

namespace dor {

// The most bytes read from the transfer file in one step.
constexpr std::size_t kTransferPiece = 65536;

// Disarms F1, shows the exit-only key-help line and the transfer rows,
// sends the file and returns to the step where the event was taken.
void RunTransfer(LinkSession& session);

// The file's bytes, unchanged, to the port up to the file's end, without
// anything on the screen of its own: a step reads the next piece of the
// file, then each send step hands the port as much of the piece as it
// takes at once (one character on a port that takes one at a time),
// followed by the reception check. Neither XOFF nor XON is sent, and a
// failed step repeats only what it had not done, so no byte goes out
// twice. Returns the number of bytes sent.
std::size_t SendTransferFile(LinkSession& session);

}  // namespace dor
