// The forms of a device read back, recognised from the content or
// named, and the one reader for all of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assembler/dumps/dump_reading.h"

namespace korvex::dumps {

enum class DumpForm { kIntelHex, kAsciiHex, kBinary, kSRecords };

// Every form, in the order the help and the diagnostics name them.
constexpr DumpForm kDumpForms[] = {DumpForm::kIntelHex, DumpForm::kSRecords, DumpForm::kAsciiHex,
                                   DumpForm::kBinary};

// The form the content shows: Intel HEX when its first byte other than
// blanks, line ends and form feeds is ':' and every byte before the end
// mark 0x1A is printable text or white space; S-records when that first
// byte is 'S' followed by a digit, the rest being text as well; ASCII
// hexadecimal when that
// first byte begins the start line STX SOH and an ETX follows, the rest
// being text; otherwise a binary image.
DumpForm RecogniseDumpForm(std::string_view dump);

// "intel-hex", "srec", "ascii-hex", "binary".
std::string_view DumpFormName(DumpForm form);
// The names of every form, for a diagnostic: "intel-hex, srec, ascii-hex,
// binary".
std::string DumpFormNames();
std::optional<DumpForm> ParseDumpFormName(std::string_view name);

// Reads the dump in the form given for a part with that many inputs (an
// address for every combination of their levels).
DumpReading ReadDump(std::string_view dump, DumpForm form, int inputs);

}  // namespace korvex::dumps
