// The verification of a device read back against a loaded design: the
// dump read in its form for the design's part, then every address
// compared with the image the design's equations give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/design/design.h"
#include "assembler/dumps/dump_form.h"
#include "assembler/dumps/dump_reading.h"
#include "assembler/engine/design_image.h"
#include "assembler/readback/image_comparison.h"

namespace korvex::readback {

// The data byte of every address of the design's part, as its programming
// data holds them (bit k-1 the level at output pin k).
std::vector<uint8_t> ImageBytes(const DesignImage& image);

// The pins of the design as its pin lists write them ("/G2" for a pin
// written with '/'); a pin that the lists do not name (pin_labels.h) is
// shown as I<i> or O<k>.
PinLabels DesignPinLabels(const DesignHeader& header);

struct Verification {
  dumps::DumpReading reading;     // not ok: the dump cannot stand for the part
  size_t differences = 0;  // addresses whose output bits differ
  std::string report;      // one line per differing address, one per differing
                           // output, then the summary
};

// Reads dump in the form given, or in the form its content shows, and
// compares it with the design's image.
Verification VerifyDump(const Design& design, const DesignImage& image, std::string_view dump,
                        std::optional<dumps::DumpForm> form);

}  // namespace korvex::readback
