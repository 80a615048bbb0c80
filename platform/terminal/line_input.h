// Line input after the prompt mark "? ", with echo and backspace editing,
// built on the keyboard and the writing of any Screen.
#pragma once

#include <string>

#include "platform/terminal/screen.h"

namespace platform {

// Writes "? " at the cursor, then echoes each typed character in the
// current colour. Backspace (8) takes back the last character. The line
// never wraps: characters that would pass column 80 are not taken.
// Extended keys are ignored. Enter (13) ends the line, and the cursor
// goes to column 1 of the next row. Returns the line as typed.
std::string ReadEchoedLine(Screen& screen);

}  // namespace platform
