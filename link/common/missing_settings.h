// The one failure with a message of its own: DORCOMM.DAT missing when a
// link program opens it for reading; and how any other failure to read
// the file ends the program.
#pragma once

#include <string>

#include "link/common/errors.h"
#include "platform/terminal/screen.h"

namespace dor {

// Where the default DORCOMM.DAT is, for standard error: the file among
// the shared data of the installed programs when this program runs from
// where it is installed and the file is there, else "link/DORCOMM.DAT in
// the source tree".
std::string DefaultSettingsPlace();

// Clears the screen, shows "Can't find 'DORCOMM.DAT' on default drive..."
// at row 1, column 1 with a line end, beeps and ends the program (throws
// ProgramEnd with a non-zero status and the cause for standard error,
// which says where the default file is).
[[noreturn]] void EndForMissingSettings(platform::Screen& screen);

// Ends the program for a failure of reading the settings: a missing file
// (53) as above, any other through FatalError.
[[noreturn]] void EndForSettingsFailure(platform::Screen& screen, const LinkError& error);

}  // namespace dor
