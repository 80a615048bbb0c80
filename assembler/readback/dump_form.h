// The three forms of a device read back, recognised from the content or
// named, and the one reader for all of them.
#pragma once

#include <optional>
#include <string_view>

#include "assembler/readback/dump_reading.h"
#include "assembler/readback/part_type.h"

namespace korvex::readback {

enum class DumpForm { kIntelHex, kAsciiHex, kBinary };

// The form the content shows: Intel HEX when its first byte other than
// blanks, line ends and form feeds is ':' and every byte before the end
// mark 0x1A is printable text or white space; ASCII hexadecimal when that
// first byte begins the start line STX SOH and an ETX follows, the rest
// being text; otherwise a binary image.
DumpForm RecogniseDumpForm(std::string_view dump);

// "intel-hex", "ascii-hex", "binary".
std::string_view DumpFormName(DumpForm form);
std::optional<DumpForm> ParseDumpFormName(std::string_view name);

// Reads the dump in the form given for the part.
DumpReading ReadDump(std::string_view dump, DumpForm form, const PartType& part);

}  // namespace korvex::readback
