// The reference evaluation of arithmetic equations: output lists set to
// sums and products of numbers formed from lists of input pins, rescanned
// from the text, and the conversions between level vectors and numbers.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex::reference {

// Same arguments and results as EvaluateOutputs; prints no progress mark.
void EvaluateArithmetic(const Design& design, int outputCount, const Levels& inputLevels,
                        Levels& outputLevels, const PolarityTable& polarity,
                        Channels& channels);

// The number that levels[1..count] spell ('H' is 1).
int BitsToNumber(int count, const Levels& levels, bool mostSignificantFirst);

// Writes value into levels[1..count], element 1 most significant, clamped
// to 0 .. 2^count - 1.
void NumberToBits(int count, long value, Levels& levels);

}  // namespace korvex::reference
