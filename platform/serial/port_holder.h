// Who holds a serial device that is in use: the process of a lock on it
// in the host's table of locks (/proc/locks), with its name.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The process id of the first lock that table (the text of /proc/locks)
// lists as held on the file of inode on the file system with device
// number fileSystem; 0 when it lists none or none with a process id.
// Locks waited for (the lines with "->") hold nothing.
long LockHolderIn(std::string_view table, dev_t fileSystem, ino_t inode);

// Words for standard error that say who holds the device of that file
// system and inode: "process 1234 (picocom)", "process 1234", or
// "another program" when the host does not tell.
std::string HolderOf(dev_t fileSystem, ino_t inode);

}  // namespace platform
