// The programming formats: the contents of the device, one data byte per
// input address, as Intel HEX records (I) or as ASCII hexadecimal lines
// between STX SOH and ETX with a closing sum (H).
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex::dumps {

enum class ProgrammingFormat { kIntelHex, kAsciiHex };

// Writes the data byte of every address of the part type to the report
// destination, the outputs evaluated with the pin table's own polarities.
void WriteProgrammingData(const Design& design, ProgrammingFormat format, Channels& channels);

}  // namespace korvex::dumps
