// The part type of the design language, written KVR<inputs><P or R>
// <outputs> (KVR12P8): the input and output counts of a device. Read and
// written here only: by the design header after the "KVR" it finds, by
// the command line's --part, and wherever a report names the part. A
// device image holds one word per input address, bit k-1 for output k.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assembler/design/design.h"

namespace korvex {

struct PartType {
  int inputs = 0;     // 5, 8, 9, 10, 11 or 12
  int outputs = 0;    // 4 or 8
  char letter = 'P';  // P or R, as written; alike otherwise

  int AddressCount() const { return 1 << inputs; }
  // The bits of a data word that stand for outputs.
  int OutputMask() const { return (1 << outputs) - 1; }
};

// The counts spelled at the start of text, the characters right after a
// "KVR" ("12P8" or "5R4"), as the design header decodes them: nothing
// after the output count is looked at. Nothing when they spell no part
// type. spelled receives the number of characters they take.
std::optional<PartType> DecodePartCounts(std::string_view text, size_t* spelled = nullptr);

// A part type written exactly ("KVR12P8", nothing after it). Nothing when
// the text is no part type.
std::optional<PartType> ParsePartType(std::string_view text);

// "KVR12P8".
std::string PartTypeName(const PartType& part);

// The part type that the design header read.
PartType HeaderPart(const DesignHeader& header);

}  // namespace korvex
