// ASCII hexadecimal, the form of the H operation, written and read back:
// a start line STX SOH, the bytes as pairs of hexadecimal digits
// separated by blanks (korvex writes 16 to a line, each pair followed by
// a blank, the line ended by '.'), an end line ETX and a line with the
// sum of all bytes modulo 65536 in five hexadecimal digits, every line
// ending in CR LF. A file holds a page-eject line before them and the
// closing fill after them; the reader allows both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/dumps/dump_reading.h"
#include "assembler/engine/device_image.h"

namespace korvex::dumps {

// STX SOH and CR LF.
std::string AsciiHexStartLine();

// The line of the count addresses from first on (count 16, as korvex
// writes them): the low byte of each word and a blank, then '.' and
// CR LF.
std::string AsciiHexDataLine(const DeviceImage& image, int first, int count);

// ETX and CR LF, then the sum line: sum in five digits and CR LF.
std::string AsciiHexEndLines(uint16_t sum);

// The image of a part with addressCount addresses. Refused: no start
// line, no end line, no sum line, something other than a byte pair
// between start and end, a number of bytes other than the address count,
// and a sum that does not match the bytes.
DumpReading ReadAsciiHexDump(std::string_view dump, int addressCount);

}  // namespace korvex::dumps
