// The name and version korvex gives itself on the command line (--version)
// and in the files it writes for other tools: the toolset's version from
// the build (KVR_TOOLSET_VERSION) with korvex's revision letter, the one
// its banner shows.
#pragma once

namespace korvex {

constexpr const char* kProgramVersion = "korvex (KVR toolset) " KVR_TOOLSET_VERSION "D";

}  // namespace korvex
