// What the host says about a path before anything is opened: whether the
// text can name a file at all, whether something is there and of what
// kind, and the names a directory holds.
#pragma once

#include <string>
#include <vector>

namespace platform {

// False for a text with a NUL byte: the host's name would end there and
// name another file. Every open of this layer refuses such a name.
bool NamesAFile(const std::string& path);

// True when path names something that exists (a link is followed).
bool Exists(const std::string& path);

// True when path names a regular file (a link is followed).
bool IsRegularFile(const std::string& path);

// The names in a directory in the directory's own order, without . and
// ..; none when it cannot be read.
std::vector<std::string> DirectoryEntries(const std::string& directory);

}  // namespace platform
