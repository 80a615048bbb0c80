// The part type of a device read back: its input and output counts, as
// written KVR<inputs><P or R><outputs> (KVR12P8). A device image holds one
// byte per input address, bit k-1 for output k.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvex::readback {

struct PartType {
  int inputs = 0;     // 5, 8, 9, 10, 11 or 12
  int outputs = 0;    // 4 or 8
  char letter = 'P';  // P or R, as written

  int AddressCount() const { return 1 << inputs; }
  // The bits of a data byte that stand for outputs.
  int OutputMask() const { return (1 << outputs) - 1; }
};

// Reads a part type written exactly as korvex decodes one at the start of
// a design (nothing may follow the output count here). Nothing when the
// text is no part type.
std::optional<PartType> ParsePartType(std::string_view text);

// "KVR12P8".
std::string PartTypeName(const PartType& part);

}  // namespace korvex::readback
