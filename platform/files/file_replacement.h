// Replacing a file whole: at every moment its name stands for the old
// contents or for the new, never for a part of either.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Puts bytes at path and returns 0, or the errno value of the step that
// failed; then what was at path is as it was and no temporary file is
// left behind.
//
// - A regular file is replaced: the bytes go to a temporary file beside
//   it, reach the disk, and only then take its name; the directory then
//   reaches the disk too. The new file keeps the permission bits of the
//   one it replaces.
// - A name with nothing there is created so, with the permission bits
//   newFileMode exactly (see LessCreationMask).
// - A symbolic link stays: the file it names, at the end of a chain of
//   links, is replaced, or created when it is not there yet (a dangling
//   link). A chain that does not end gives ELOOP.
// - A device, pipe or socket cannot be replaced: the bytes are written
//   into it.
// - A directory, or a name that ends in '/', is no file to write: EISDIR.
//   A name with a NUL byte names no file: EINVAL.
//
// A signal that ends the program between two of these steps leaves the
// temporary file behind: callers that can be ended by a signal hold the
// ending signals meanwhile (platform/terminal/terminal_restore.h).
int ReplaceFile(const std::string& path, std::string_view bytes, unsigned newFileMode);

// What the host's file-creation mask (umask) leaves of bits: the
// permission bits that a file created with open() and bits gets.
unsigned LessCreationMask(unsigned bits);

}  // namespace platform
