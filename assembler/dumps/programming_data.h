// The programming formats: the contents of the device, one data byte per
// input address, as Intel HEX records (I) or as ASCII hexadecimal lines
// between STX SOH and ETX with a closing sum (H).
#pragma once

#include "assembler/design/channels.h"
#include "assembler/engine/design_image.h"

namespace korvex::dumps {

enum class ProgrammingFormat { kIntelHex, kAsciiHex };

// Writes the data byte of every address of the part type to the report
// destination: the words of the design's image.
void WriteProgrammingData(const DesignImage& image, ProgrammingFormat format, Channels& channels);

}  // namespace korvex::dumps
