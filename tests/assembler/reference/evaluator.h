// The reference evaluation of the equations: EvaluateOutputs gives the
// levels of every output for one input address by scanning the design's
// equations afresh, as they are read in the text, with nothing prepared.
// korvex evaluates from the prepared equations instead; the tests, the
// fuzz target and the benchmarks hold its results and its console bytes
// against these, call by call.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex::reference {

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

}  // namespace korvex::reference
