// The largest legal design: a KVR12P8 part whose Boolean equations fill
// the design text store up to its 9999 characters, for measuring the
// listings and programming formats at their worst.
#pragma once

#include <string>

namespace korvex::bench {

// The design file's bytes, lines ended by CR LF.
std::string LargestDesign();

}  // namespace korvex::bench
