// The truth-table listings T, B and A: every input address of the design
// with its input and output levels (T, B) or its address and data word in
// hexadecimal (A), framed by rule lines and closed by the check sum of
// the output words.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/scanner.h"
#include "assembler/outputs/address_digits.h"

namespace korvex {

// letter is 'T', 'B' or 'A'. inputLevels must be all 'L'; they are counted
// up one address per line. The outputs are evaluated with the pin table's
// own polarities.
void ListTruthTable(const DesignStore& store, const DesignHeader& header,
                    int inputCount, int outputCount, Levels& inputLevels,
                    Levels& outputLevels, NameTable& symbolBuffer,
                    ScanFlags& flags, Channels& channels, char letter);

}  // namespace korvex
