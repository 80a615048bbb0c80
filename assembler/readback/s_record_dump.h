// A device read back as Motorola S-records, as korvex writes them (S0
// header, 16-byte S1 records, S5 count, S9 end, CR LF) or as other tools
// and programmers write them: records of any length, S2 and S3 records
// with 24- and 32-bit addresses and their S8 and S7 ends, no S0 header or
// no count record, a count record and no end record (as srec_cat writes
// an image without a start address), line feeds without carriage
// returns, lower-case digits.
#pragma once

#include <string_view>

#include "assembler/readback/dump_reading.h"

namespace korvex::readback {

// The image of a part with addressCount addresses. The header record is
// not read. Refused: a line that is no record, a record whose check sum
// is wrong, the reserved type S4, a record outside the part's addresses,
// two records that give one address different values, a count record
// (S5, S6) that does not give the number of data records before it, a
// dump whose last record is neither an end record (S7, S8, S9) nor a count
// record, and addresses that no record gives (the first gap). What
// follows the end record is not read.
DumpReading ReadSRecordDump(std::string_view dump, int addressCount);

}  // namespace korvex::readback
