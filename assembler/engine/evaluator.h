// EvaluateOutputs: the levels of every output for one input address,
// computed by scanning the design's Boolean equations afresh.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex {

// The level of a literal or operand: the input level of its pin, inverted
// when the written polarity disagrees with the declared one. A name that
// matches no pin, or names an output pin, has no input level and reads as
// 'L' whatever the polarities; so does an input level other than 'L' or 'H'.
char LiteralValue(int slot, bool writtenPolarity, const Levels& inputLevels,
                  const PolarityTable& polarity);

// Sets outputLevels[1..outputCount] for inputLevels. Writes the progress
// mark and the unmatched-name messages to channels.console. polarity is
// the pin polarity table (the pin table's own, or the simulation's).
void EvaluateOutputs(const Design& design, int outputCount, const Levels& inputLevels,
                     Levels& outputLevels, const PolarityTable& polarity,
                     Channels& channels);

}  // namespace korvex
