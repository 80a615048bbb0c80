// The S operation: the design's function table checked against its equations.
#pragma once

#include "assembler/engine/scanner.h"
#include "assembler/frontend/channels.h"
#include "assembler/frontend/design.h"

namespace korvex {

void SimulateFunctionTable(const DesignStore& store, const DesignHeader& header,
                           ScanFlags& flags, Channels& channels);

}  // namespace korvex
