// A device read back in korvex's ASCII hexadecimal form: a start line
// STX SOH, the bytes as pairs of hexadecimal digits separated by blanks
// (korvex writes 16 to a line, ended by '.'), an end line ETX and a line
// with the sum of all bytes modulo 65536 in hexadecimal; a page-eject
// line before and the closing fill after are allowed.
#pragma once

#include <string_view>

#include "assembler/readback/dump_reading.h"

namespace korvex::readback {

// The image of a part with addressCount addresses. Refused: no start
// line, no end line, no sum line, something other than a byte pair
// between start and end, a number of bytes other than the address count,
// and a sum that does not match the bytes.
DumpReading ReadAsciiHexDump(std::string_view dump, int addressCount);

}  // namespace korvex::readback
