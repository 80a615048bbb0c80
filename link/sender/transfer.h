// The transfer (the F1 event): the named file sent to the programmer byte
// for byte, once, up to its end, with the reception check after each
// byte.
#pragma once

#include "link/sender/link_session.h"

namespace dor {

// Disarms F1, shows the exit-only key-help line and the transfer rows,
// sends the file and returns to the step where the event was taken.
void RunTransfer(LinkSession& session);

}  // namespace dor
