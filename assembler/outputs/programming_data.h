// The programming formats: Intel HEX (I) and ASCII hexadecimal (H).
#pragma once

#include "assembler/engine/scanner.h"
#include "assembler/frontend/channels.h"
#include "assembler/frontend/design.h"

namespace korvex {

// letter is 'I' or 'H'.
void WriteProgrammingData(const DesignStore& store, const DesignHeader& header,
                          int inputCount, int outputCount, Levels& inputLevels,
                          Levels& outputLevels, NameTable& symbolBuffer,
                          ScanFlags& flags, Channels& channels, char letter);

}  // namespace korvex
