// Motorola S-records, the form korvex writes and reads back.
//
// korvex writes the device image as an S0 header record naming the
// design, S1 data records of 16 bytes with 16-bit load addresses, the S5
// count of the data records and the S9 end record, each line ending in
// CR LF as the Intel HEX records do.
//
// It reads back what it writes and what other tools and programmers
// write: records of any length, S2 and S3 records with 24- and 32-bit
// addresses and their S8 and S7 ends, no S0 header or no count record, a
// count record and no end record (as srec_cat writes an image without a
// start address), line feeds without carriage returns, lower-case digits.
#pragma once

#include <string_view>

#include "assembler/dumps/dump_reading.h"
#include "assembler/engine/design_image.h"
#include "platform/files/sink.h"

namespace korvex::dumps {

// The most characters of the design file's name that the S0 record holds.
constexpr int kSRecordNameLength = 64;

// Writes the records of every address of the design's part type, the data
// byte of an address with output 1 as bit 0. The S0 record holds the last
// component of designFile, at most kSRecordNameLength characters of it,
// control characters written as '?'.
void WriteSRecords(const DesignImage& image, std::string_view designFile, platform::Sink& out);

// The image of a part with addressCount addresses. The header record is
// not read. Refused: a line that is no record, a record whose check sum
// is wrong, the reserved type S4, a record outside the part's addresses,
// two records that give one address different values, a count record
// (S5, S6) that does not give the number of data records before it, a
// dump whose last record is neither an end record (S7, S8, S9) nor a count
// record, and addresses that no record gives (the first gap). What
// follows the end record is not read.
DumpReading ReadSRecordDump(std::string_view dump, int addressCount);

}  // namespace korvex::dumps
