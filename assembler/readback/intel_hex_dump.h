// A device read back as Intel HEX, as korvex writes it (16-byte records,
// a page-eject line before them, the closing fill after the end record)
// or as a device programmer writes it (records of any length, extended
// address records, line feeds without carriage returns, lower-case
// digits).
#pragma once

#include <string_view>

#include "assembler/readback/dump_reading.h"

namespace korvex::readback {

// The image of a part with addressCount addresses. Refused: a line that
// is no record, a record whose check sum is wrong, a record outside the
// part's addresses, two records that give one address different values,
// no end record, and addresses that no record gives (the first gap).
// What follows the end record is not read.
DumpReading ReadIntelHexDump(std::string_view dump, int addressCount);

}  // namespace korvex::readback
