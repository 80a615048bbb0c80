// The S operation: the design's function table checked against its equations.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex {

void SimulateFunctionTable(const Design& design, Channels& channels);

}  // namespace korvex
