// Replacing a file whole: at every moment its name stands for the old
// contents or for the new, never for a part of either.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces the file at path with bytes, with the permission bits mode.
// The bytes go to a temporary file beside it, reach the disk, and only
// then take its name; the directory then reaches the disk too. Returns 0,
// or the errno value of the step that failed; then the old file is as it
// was and no temporary file is left behind.
//
// A signal that ends the program between two of these steps leaves the
// temporary file behind: callers that can be ended by a signal hold the
// ending signals meanwhile (platform/terminal/terminal_restore.h).
int ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode);

}  // namespace platform
