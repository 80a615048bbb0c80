// EvaluateOutputs: the levels of every output for one input address,
// computed by scanning the design's Boolean equations afresh.
#pragma once

#include "assembler/engine/scanner.h"
#include "assembler/frontend/channels.h"
#include "assembler/frontend/design.h"

namespace korvex {

// Sets outputLevels[1..outputCount] for inputLevels. Writes the progress
// mark and the unmatched-name messages to channels.console. polarity is
// the pin polarity table (the pin table's own, or the simulation's).
void EvaluateOutputs(const DesignStore& store, const DesignHeader& header,
                     int outputCount, const Levels& inputLevels,
                     Levels& outputLevels, NameTable& symbolBuffer,
                     const PolarityTable& polarity, ScanFlags& flags,
                     Channels& channels);

}  // namespace korvex
