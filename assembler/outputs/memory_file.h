// The device image as the memory file that Verilog's $readmemh reads: a
// comment header naming the design, its part type and bit order, then the
// data word of every address, rising from 0, one a line, in one
// hexadecimal digit for a 4-output part and two for an 8-output part. No
// address marks ('@'): line n - 1 after the header is address n. Lines
// end in LF, as in the Verilog files korvex writes.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "platform/files/sink.h"

namespace korvex {

void WriteMemoryFile(const Design& design, const DesignImage& image, std::string_view designFile,
                     platform::Sink& out);

}  // namespace korvex
