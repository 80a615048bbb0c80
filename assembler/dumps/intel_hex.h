// Intel HEX, the form of the I operation, written and read back.
//
// korvex writes a data record of 16 bytes for every 16 addresses, rising
// from 0, and the end record, each line ending in CR LF; a file holds a
// page-eject line before them and the closing fill after them.
//
// It reads back what it writes and what a device programmer writes:
// records of any length, extended address records, line feeds without
// carriage returns, lower-case digits.
#pragma once

#include <string>
#include <string_view>

#include "assembler/dumps/dump_reading.h"
#include "assembler/engine/device_image.h"

namespace korvex::dumps {

// The data record of the count addresses from first on (count 16, as
// korvex writes them): the byte count, the address in four digits, type
// 00, the low bytes of the image's words, and the check byte that makes
// the byte sum of the record, itself included, divisible by 256; then
// CR LF.
std::string IntelHexDataRecord(const DeviceImage& image, int first, int count);

// ":00000001FF" and CR LF.
std::string IntelHexEndRecord();

// The image of a part with addressCount addresses. Refused: a line that
// is no record, a record whose check sum is wrong, a record outside the
// part's addresses, two records that give one address different values,
// no end record, and addresses that no record gives (the first gap).
// What follows the end record is not read.
DumpReading ReadIntelHexDump(std::string_view dump, int addressCount);

}  // namespace korvex::dumps
