// How the file names the user types map onto host paths: trailing blanks
// are dropped, and so is a leading drive prefix of one letter and ':' (the
// current directory stands for every drive); the rest is the path as
// typed. A design file is also found when only the case of its name
// differs.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The host path for a typed name (the whole reply to a file-name prompt).
std::string HostPath(std::string_view typed);

// The design file to open for a host path: the path itself when a file of
// exactly that name exists, else a file in the same directory whose name
// matches it case-insensitively, else the path unchanged.
std::string FindDesignFile(const std::string& path);

}  // namespace korvex
