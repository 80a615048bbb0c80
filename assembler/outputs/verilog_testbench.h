// A Verilog testbench for a design's module: every vector of the function
// table, as S reads it, applied in order; every output column that S
// compares compared the same way, each difference reported at its line in
// the design file in S's words, and S's verdict at the end.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/function_table.h"
#include "platform/files/sink.h"

namespace korvex {

// Writes the testbench of the design read from designFile, whose function
// table reads as table, to out.
void WriteVerilogTestbench(const Design& design, const DesignImage& image,
                           const FunctionTable& table, std::string_view designFile,
                           platform::Sink& out);

}  // namespace korvex
