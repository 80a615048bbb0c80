// The largest legal design loaded and its header read as korvex does,
// shared by the benchmarks.
#pragma once

#include "assembler/design/design.h"

namespace korvex::bench {

// Loaded once; throws when the design does not load as a KVR12P8 part.
const Design& LoadedLargestDesign();

}  // namespace korvex::bench
