// The name and version korvex gives itself on the command line (--version)
// and in the files it writes for other tools.
#pragma once

namespace korvex {

constexpr const char* kProgramVersion = "korvex (KVR toolset) 1.2D";

}  // namespace korvex
