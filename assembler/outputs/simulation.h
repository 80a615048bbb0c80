// The S operation: the design's function table checked against its equations.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/scanner.h"

namespace korvex {

void SimulateFunctionTable(const DesignStore& store, const DesignHeader& header,
                           ScanFlags& flags, Channels& channels);

}  // namespace korvex
