// The binary image, a form that korvex writes and reads back: one byte
// per address, rising from address 0, bit k-1 the level of output k,
// nothing else.
#pragma once

#include <string_view>

#include "assembler/dumps/dump_reading.h"
#include "assembler/engine/design_image.h"
#include "platform/files/sink.h"

namespace korvex::dumps {

// Writes the byte of every address of the design's image, as the
// programming data holds it.
void WriteBinaryImage(const DesignImage& image, platform::Sink& out);

// The image of a part with 2^inputs addresses; refused when the size is
// any other.
DumpReading ReadBinaryDump(std::string_view dump, int inputs);

}  // namespace korvex::dumps
