// The device as a synthesizable Verilog-2001 module: a port per input and
// output pin of the part, carrying the levels on the device's pins, and a
// case table over the addresses that holds the device image.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/hdl_names.h"
#include "platform/files/sink.h"

namespace korvex {

// The identifiers the module itself uses, besides its ports.
void ReserveModuleNames(IdentifierSet& names, std::string_view designFile);

// Writes the module of the design read from designFile to out. Writes
// nothing else: names that match no pin are the checks' business.
void WriteVerilogModule(const Design& design, const DesignImage& image,
                        std::string_view designFile, platform::Sink& out);

}  // namespace korvex
