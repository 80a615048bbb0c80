// The one failure with a message of its own: DORCOMM.DAT missing when a
// link program opens it for reading.
#pragma once

#include "platform/terminal/screen.h"

namespace dor {

// Clears the screen, shows "Can't find 'DORCOMM.DAT' on default drive..."
// at row 1, column 1 with a line end, beeps and ends the program (throws
// ProgramEnd with a non-zero status and the cause for standard error).
[[noreturn]] void EndForMissingSettings(platform::Screen& screen);

}  // namespace dor
