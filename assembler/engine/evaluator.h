// EvaluateOutputs: the levels of every output for one input address,
// computed by scanning the design's Boolean equations afresh.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/scanner.h"

namespace korvex {

// Sets outputLevels[1..outputCount] for inputLevels. Writes the progress
// mark and the unmatched-name messages to channels.console. polarity is
// the pin polarity table (the pin table's own, or the simulation's).
// The level of a literal or operand: the input level of its pin, inverted
// when the written polarity disagrees with the declared one. A name that
// matches no pin, or names an output pin, has no input level and reads as
// 'L' whatever the polarities; so does an input level other than 'L' or 'H'.
char LiteralValue(int slot, bool writtenPolarity, const Levels& inputLevels,
                  const PolarityTable& polarity);

void EvaluateOutputs(const DesignStore& store, const DesignHeader& header,
                     int outputCount, const Levels& inputLevels,
                     Levels& outputLevels, NameTable& symbolBuffer,
                     const PolarityTable& polarity, ScanFlags& flags,
                     Channels& channels);

}  // namespace korvex
