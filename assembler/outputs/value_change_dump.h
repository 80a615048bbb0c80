// The function table as S reads and evaluates it, as a Value Change Dump (IEEE 1364), for a
// waveform viewer: one time step per vector, a signal per table column
// (inputs as written, X as x), and per output column the computed level,
// the expected level and a mismatch flag where S reports a difference.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "assembler/outputs/function_table.h"
#include "platform/files/sink.h"

namespace korvex {

// Writes the dump of the design read from designFile, whose function
// table reads as table, to out. Vector v spans the time from v - 1 to v,
// in units of 1 ns.
void WriteValueChangeDump(const Design& design, const FunctionTable& table,
                          std::string_view designFile, platform::Sink& out);

}  // namespace korvex
