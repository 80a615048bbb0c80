// The programming formats: the contents of the device, one data byte per
// input address, as Intel HEX records (I) or as ASCII hexadecimal lines
// between STX SOH and ETX with a closing sum (H).
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/scanner.h"

namespace korvex {

// letter is 'I' or 'H'. inputLevels must be all 'L'; they are counted up
// one address per byte. The outputs are evaluated with the pin table's
// own polarities.
void WriteProgrammingData(const DesignStore& store, const DesignHeader& header,
                          int inputCount, int outputCount, Levels& inputLevels,
                          Levels& outputLevels, NameTable& symbolBuffer,
                          ScanFlags& flags, Channels& channels, char letter);

}  // namespace korvex
