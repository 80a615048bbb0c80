// A device read back as a raw binary image: one byte per address, rising
// from address 0, nothing else.
#pragma once

#include <string_view>

#include "assembler/readback/dump_reading.h"

namespace korvex::readback {

// The image of a part with 2^inputs addresses; refused when the size is
// any other.
DumpReading ReadBinaryDump(std::string_view dump, int inputs);

}  // namespace korvex::readback
