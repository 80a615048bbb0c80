// The truth-table listings T, B and A: every input address of the design
// with its input and output levels (T, B) or its address and data word in
// hexadecimal (A), framed by rule lines and closed by the check sum of
// the output words.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"

namespace korvex {

// The three listings: T and A cover the inputs and outputs of the part
// type, B only the pins that the pin lists name.
enum class Listing { kTruthTable, kBriefTable, kHexTable };

// Lists every address of the design to the report destination, the
// outputs taken from the design's image.
void ListTruthTable(const Design& design, const DesignImage& image, Listing listing,
                    Channels& channels);

}  // namespace korvex
