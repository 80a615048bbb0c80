// Motorola S-records of the device image: an S0 header record naming the
// design, S1 data records of 16 bytes with 16-bit load addresses, the S5
// count of the data records and the S9 end record, each line ending in
// CR LF as the Intel HEX records do.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "platform/files/sink.h"

namespace korvex {

// The most characters of the design file's name that the S0 record holds.
constexpr int kSRecordNameLength = 64;

// Writes the records of every address of the design's part type, the data
// byte of an address with output 1 as bit 0. The S0 record holds the last
// component of designFile, at most kSRecordNameLength characters of it,
// control characters written as '?'.
void WriteSRecords(const DesignImage& image, std::string_view designFile, platform::Sink& out);

}  // namespace korvex
